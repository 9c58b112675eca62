#pragma once
// Points the studio connection at the server and the certificates of this run: --server-url and
// --ca-file, or the "StudioServerURL" and "StudioCaFile" settings.

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace tessara {

class OnlineSetup {
public:
    // False (with a message on stderr) when the certificate file cannot be read.
    static bool Apply(engine::Engine& engine, const CommandLine& commandLine);
};

} // namespace tessara
