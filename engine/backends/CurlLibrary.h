#pragma once
// libcurl, opened the first time the game makes a web request rather than when it starts. libcurl
// brings TLS, compression and name-resolution libraries with it (several MB of resident memory once
// they are mapped and initialised); a game that never goes online, such as a headless bot game, never
// pays for them.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;

    // The library, opened and initialised on the first call (from any thread); null when it cannot be
    // opened, with the reason in `why`. The library stays open until the process ends.
    static const CurlLibrary* Get(std::string* why = nullptr);
};

} // namespace engine
