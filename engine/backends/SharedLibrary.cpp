/*
 * Opens a library with dlopen and looks up its functions, keeping the reason for a failure as
 * text.
 */
#include "engine/backends/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* name) : name_(name) {
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = "the library " + name_ + " could not be loaded (" + (why ? why : "no reason given") + ")";
    }
}

void* SharedLibrary::Symbol(const char* symbol) {
    void* found = handle_ ? dlsym(handle_, symbol) : nullptr;
    // Only the first missing function is recorded; later misses leave the message alone.
    if (!found && handle_ && error_.empty()) error_ = "the library " + name_ + " has no " + symbol;
    return found;
}

} // namespace engine
