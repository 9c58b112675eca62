#pragma once
// A shared library opened at run time, for libraries the game needs only for some features (the web
// client, sound): a run that never uses the feature never maps the library and everything it brings.
// The library stays open until the process ends.

#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens the library by its ABI name ("libcurl.so.4"); Opened() says whether that worked.
    explicit SharedLibrary(const char* name);
    bool Opened() const { return handle_ != nullptr; }
    // Why the library or one of its functions could not be found ("" while nothing failed).
    const std::string& error() const { return error_; }

    // Points `function` at the library's function `symbol`; false (and the name in error()) when
    // the library has none. Declare the pointer as decltype(&function) so its type is the header's.
    template <class F>
    bool Find(const char* symbol, F& function) {
        function = reinterpret_cast<F>(Symbol(symbol));
        return function != nullptr;
    }

private:
    void* Symbol(const char* symbol);

    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace engine
