/*
 * Checks and applies the server address and the certificate file of this run. The address comes
 * first, so when the certificate file then makes it return false, the override has already been
 * set. Success without a certificate file leaves the HTTP options untouched.
 */
#include "app/OnlineSetup.h"

#include "online/ConnectionConstantsSO.h"

#include "engine/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

#include <cstdio>
#include <fstream>

namespace tessara {

bool OnlineSetup::Apply(engine::Engine& engine, const CommandLine& commandLine) {
    if (!commandLine.serverUrl.empty()) {
        // The result is only tested here; the override receives the address as it was typed.
        if (!ConnectionConstantsSO::NormalisedServerUrl(commandLine.serverUrl)) {
            std::fprintf(stderr,
                         "tessara: --server-url takes an http or https address, e.g. "
                         "https://studio.example.com, not '%s'.\n",
                         commandLine.serverUrl.c_str());
            return false;
        }
        ConnectionConstantsSO::SetServerUrlOverride(commandLine.serverUrl);
    }
    const bool fromCommandLine = !commandLine.caFile.empty();
    // A path from the command line hides the setting, even when that path cannot be read.
    const std::string caFile = fromCommandLine
                                   ? commandLine.caFile
                                   : engine.settings().GetString(ConnectionConstantsSO::caFileKey, "");
    if (caFile.empty()) return true;
    // This only tests that the file opens; its contents are not parsed here.
    if (!std::ifstream(caFile).good()) {
        if (fromCommandLine) {
            std::fprintf(stderr, "tessara: --ca-file '%s' cannot be read; give a PEM file of certificates.\n",
                         caFile.c_str());
            return false;
        }
        // A setting that went stale must not stop the game: the system's certificates serve instead.
        engine::Log::Warning("The StudioCaFile setting names a file that cannot be read: '" + caFile +
                             "'; the system's certificates are used");
        return true;
    }
    engine.http().options().caFile = caFile;
    return true;
}

} // namespace tessara
