#include "engine/backends/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// The library's ABI name: the one every libcurl 7 and 8 answers to.
constexpr const char* LibraryName = "libcurl.so.4";

template <class F>
bool Find(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

struct Opened {
    CurlLibrary library{};
    bool ok = false;
    std::string why;
};

Opened Open() {
    Opened opened;
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        opened.why = std::string("the web library could not be loaded (") + (error ? error : LibraryName) + ")";
        return opened;
    }
    CurlLibrary& l = opened.library;
    const bool found = Find(handle, "curl_global_init", l.global_init) &&
                       Find(handle, "curl_multi_init", l.multi_init) &&
                       Find(handle, "curl_multi_cleanup", l.multi_cleanup) &&
                       Find(handle, "curl_multi_add_handle", l.multi_add_handle) &&
                       Find(handle, "curl_multi_remove_handle", l.multi_remove_handle) &&
                       Find(handle, "curl_multi_perform", l.multi_perform) &&
                       Find(handle, "curl_multi_info_read", l.multi_info_read) &&
                       Find(handle, "curl_easy_init", l.easy_init) &&
                       Find(handle, "curl_easy_cleanup", l.easy_cleanup) &&
                       Find(handle, "curl_easy_setopt", l.easy_setopt) &&
                       Find(handle, "curl_easy_getinfo", l.easy_getinfo) &&
                       Find(handle, "curl_easy_strerror", l.easy_strerror) &&
                       Find(handle, "curl_slist_append", l.slist_append) &&
                       Find(handle, "curl_slist_free_all", l.slist_free_all);
    if (!found) {
        opened.why = std::string("the web library ") + LibraryName + " lacks a function the game needs";
        return opened;
    }
    if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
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
    return opened.ok ? &opened.library : nullptr;
}

} // namespace engine
