#pragma once
// A SQLite file layer over the default one that fails every write with a chosen error while told to,
// as a full disk or a failing drive would. Stores opened through FaultyFileLayer::Name use it.

#include <sqlite3.h>

#include <atomic>

namespace engine::testing {

class FaultyFileLayer {
public:
    static constexpr const char* Name = "tessara-faulty";

    // Registers the layer once; safe to call again.
    static void Register();
    // SQLITE_OK lets writes through; any other code fails each write with it.
    static void FailWrites(int code) { failure_ = code; }

private:
    static inline std::atomic<int> failure_{SQLITE_OK};
    friend struct FaultyFile;
};

} // namespace engine::testing
