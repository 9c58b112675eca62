// tessara-studio-server: the studio's web server for the game's version check and game-data sync,
// and the admin commands on its store.
#include "AdminCommands.h"
#include "PostgresConnection.h"
#include "ServerOptions.h"
#include "SqliteConnection.h"
#include "StudioServer.h"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {

int Serve(const ServerOptions& options, PlayerStore& store) {
    // SIGINT and SIGTERM stop the server from a thread of their own, after the running requests.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    StudioProtocol protocol(store);
    StudioServer server(protocol, options.server);
    server.onRefusal = [](const std::string& line) { std::cerr << line << "\n"; };
    int port = server.Bind();
    std::cout << "listening on " << (server.Https() ? "https://" : "http://") << options.server.host << ":"
              << port << std::endl;

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Serve();
    // Serve() also returns when the listening socket fails; wake the stopper then.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    try {
        options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "tessara-studio-server: " << e.what() << "\n\n" << kServerUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kServerUsage;
        return 0;
    }
    try {
        ConnectionPool::Factory factory;
        if (options.postgres)
            factory = [conninfo = *options.postgres] {
                return std::make_unique<PostgresConnection>(conninfo);
            };
        else
            factory = [path = options.sqlitePath, lock = std::make_shared<FairMutex>(),
                       full = options.sqliteSyncFull] {
                return std::make_unique<SqliteConnection>(path, lock, full);
            };
        ConnectionPool pool(factory, static_cast<size_t>(options.dbConnections));
        PlayerStore store(pool);
        if (options.command == "serve") return Serve(options, store);
        return RunAdminCommand(options, store, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "tessara-studio-server: " << e.what() << "\n";
        return 1;
    }
}
