// libFuzzer target for the comma-separated tables the game reads: the input is taken as the
// localization table. Every row that reads must answer its texts in each language, and a table that
// cannot be read must leave the manager answering the caller's default text.

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "infra/LocalizationManager.h"
#include "infra/SystemLanguage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace tessara;

std::unique_ptr<engine::Engine> running;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoLevel(engine::LogLevel::Exception);
    engine::EngineConfig config;
    config.inMemorySettings = true;
    running = std::make_unique<engine::Engine>(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the language the texts are asked in.
    const auto language = static_cast<SystemLanguage>(data[0] % 16);
    LocalizationManager* table = LocalizationManager::Instance();
    table->SetCsv(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    table->SetLanguage(language, false);
    for (const auto& [id, row] : table->Rows()) {
        if (id.empty()) std::abort(); // rows without an id are never listed
        (void)table->GetLocalizedText(id, "default");
    }
    // An id the table does not list answers the caller's default.
    const std::string absent = "\x01no such id";
    if (!table->Rows().count(absent) &&
        (table->Find(absent) || table->GetLocalizedText(absent, "default") != "default"))
        std::abort();
    return 0;
}
