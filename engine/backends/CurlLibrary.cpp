/*
 * Loads libcurl at run time and fills a table of its functions, once per process. Get runs Open
 * under call_once and keeps the outcome in a static, success or failure alike. A failed load is
 * therefore not tried again, and later calls report the same reason.
 */
#include "engine/backends/CurlLibrary.h"

#include "engine/backends/SharedLibrary.h"

#include <mutex>

namespace engine {

namespace {

struct Opened {
    CurlLibrary functions{};
    bool ok = false;
    std::string why;
};

Opened Open() {
    Opened opened;
    // The library's ABI name: the one every libcurl 7 and 8 answers to.
    SharedLibrary library("libcurl.so.4");
    // The pointers outlive the local SharedLibrary, so they rely on the library staying mapped
    // after that object is destroyed.
    CurlLibrary& f = opened.functions;
    // The chain stops at the first symbol not found; ok then stays false, so Get never hands out a
    // partly filled table.
    const bool found =
        library.Find("curl_global_init", f.global_init) && library.Find("curl_multi_init", f.multi_init) &&
        library.Find("curl_multi_cleanup", f.multi_cleanup) &&
        library.Find("curl_multi_add_handle", f.multi_add_handle) &&
        library.Find("curl_multi_remove_handle", f.multi_remove_handle) &&
        library.Find("curl_multi_perform", f.multi_perform) &&
        library.Find("curl_multi_info_read", f.multi_info_read) &&
        library.Find("curl_easy_init", f.easy_init) && library.Find("curl_easy_cleanup", f.easy_cleanup) &&
        library.Find("curl_easy_setopt", f.easy_setopt) &&
        library.Find("curl_easy_getinfo", f.easy_getinfo) &&
        library.Find("curl_easy_strerror", f.easy_strerror) &&
        library.Find("curl_slist_append", f.slist_append) &&
        library.Find("curl_slist_free_all", f.slist_free_all);
    if (!found) {
        opened.why = library.error();
        return opened;
    }
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        opened.why = "the web library could not be initialised";
        return opened;
    }
    opened.ok = true;
    return opened;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = Open(); });
    if (!opened.ok && why) *why = opened.why;
    return opened.ok ? &opened.functions : nullptr;
}

} // namespace engine
