#pragma once
// libcurl, opened the first time the game makes a web request rather than when it starts. libcurl
// brings TLS, compression and name-resolution libraries with it (several MB of resident memory once
// they are mapped and initialised); a game that never goes online, such as a headless bot game, never
// pays for them.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM* multi);
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* easy);
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);

    // The library, opened and initialised on the first call (from any thread); null when it cannot be
    // opened, with the reason in `why`. The library stays open until the process ends.
    static const CurlLibrary* Get(std::string* why = nullptr);
};

} // namespace engine
