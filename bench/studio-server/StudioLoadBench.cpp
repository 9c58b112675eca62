// Load run of the studio server on loopback: requests per second and latency percentiles of the
// game-data download and upload with many concurrent clients, on the SQLite store and, when a
// PostgreSQL is reachable through the PG* variables, on the PostgreSQL store, side by side.
//
//     tessara_studio_bench [--clients N] [--seconds S] [--stores sqlite,sqlite-normal,postgres]
//
// run.sh starts a throw-away PostgreSQL with pg_virtualenv (syncing to disk like the SQLite store
// does) and runs all three.
#include "ServerProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <signal.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Parse starts from these values, so a run without arguments tests the SQLite store alone with 50
// clients for five seconds.
struct Options {
    int clients = 50;
    double seconds = 5;
    std::vector<std::string> stores{"sqlite"};
};

// The outcome of one Run call. A request counts in requests or in failures, not in both, and the
// latency fields stay zero when no request succeeded.
struct Figures {
    long long requests = 0;
    long long failures = 0;
    double seconds = 0;
    double p50 = 0, p99 = 0, max = 0; // milliseconds
};

// One registered account. The server hands out the secret at registration, and each later request
// for that account sends it back.
struct Player {
    std::string fbId;
    std::string secret;
};

// A player record of the size the game uploads (about 1.5 KB).
std::string UserData(int score) {
    // The outer braces become a JSON object because every entry is a pair that starts with a
    // string; the inner list of plain strings becomes an array.
    nlohmann::json record{{"highScore", score},
                          {"previousHighestScore", score / 2},
                          {"fb_id", "bench"},
                          {"tutorialCompleted", true},
                          {"unlockedStyles", {"Classic", "Neon", "Pastel", "Stone"}}};
    // The first pass creates the boosterTimes object, as indexing a missing key adds it.
    for (int i = 0; i < 24; ++i)
        record["boosterTimes"]["booster" + std::to_string(i)] = "2026-12-23T19:30:00.0000000+00:00";
    return record.dump();
}

// Registers the accounts one after another over a single client, before any timing. A failed
// registration throws, which ends the run for this store in main.
std::vector<Player> RegisterPlayers(int port, int count) {
    std::vector<Player> players;
    httplib::Client client("127.0.0.1", port);
    for (int i = 0; i < count; ++i) {
        std::string id = "bench" + std::to_string(i);
        auto res =
            client.Post("/UserController.php", httplib::Params{{"function", "UpdateUser"}, {"fb_id", id}});
        // The result is empty when no HTTP response arrived, so it is tested before the status is
        // read.
        if (!res || res->status != 200) throw std::runtime_error("registration failed");
        players.push_back({id, nlohmann::json::parse(res->body)["secret"]});
        // Uploads a first record with score 1 for the player, ahead of the download run that main
        // does first.
        client.Post("/TessaraController.php", httplib::Params{{"function", "UpdateGameData"},
                                                              {"fb_id", id},
                                                              {"highscore", "1"},
                                                              {"styles", R"(["Classic"])"},
                                                              {"user_data", UserData(1)},
                                                              {"secret", players.back().secret}});
    }
    return players;
}

// Every client keeps one connection and posts as fast as the server answers, for the given time.
Figures Run(int port, const std::vector<Player>& players, double seconds, bool upload) {
    // Both flags are shared by all the client threads: go releases them together, stop ends their
    // loops.
    std::atomic<bool> go = false, stop = false;
    // Each thread writes only to the slot of its own index, and the outer vectors are never
    // resized, so no lock is needed. The slots are read after the join.
    std::vector<std::vector<double>> latencies(players.size());
    std::vector<long long> failures(players.size());
    std::vector<std::thread> threads;
    for (size_t c = 0; c < players.size(); ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // As the game's HTTP client does (curl sets TCP_NODELAY by default).
            client.set_tcp_nodelay(true);
            client.set_connection_timeout(10);
            const Player& p = players[c];
            // Waiting here keeps thread creation out of the measured time.
            while (!go)
                std::this_thread::yield();
            // Counting starts at 2 so that uploads go on from the registered score of 1. The stop
            // flag is checked between requests, so one already under way is finished and counted.
            for (int n = 2; !stop; ++n) {
                httplib::Params params{{"function", upload ? "UpdateGameData" : "GetGameData"},
                                       {"fb_id", p.fbId}};
                if (upload) {
                    params.emplace("highscore", std::to_string(n));
                    params.emplace("styles", R"(["Classic","Neon"])");
                    params.emplace("user_data", UserData(n));
                }
                params.emplace("secret", p.secret);
                // The clock starts once the form is built, so the latency leaves out the cost of
                // making the user data.
                auto start = Clock::now();
                auto res = client.Post("/TessaraController.php", params);
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                // Failed requests leave no latency, so quick errors cannot pull the percentiles
                // down.
                if (!res || res->status != 200)
                    ++failures[c];
                else
                    latencies[c].push_back(ms);
            }
        });
    auto start = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads)
        t.join();
    Figures f;
    // Taken after the join, so it includes the last requests still running at the stop and can
    // exceed the time asked for. The rate in main divides by this value.
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (size_t c = 0; c < players.size(); ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        f.failures += failures[c];
    }
    std::sort(all.begin(), all.end());
    f.requests = static_cast<long long>(all.size());
    if (!all.empty()) {
        f.p50 = all[all.size() / 2];
        // With 200 sorted latencies p50 is the one at index 100 and p99 the one at index 198, the
        // second largest. With a single latency all three figures are the same.
        f.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        f.max = all.back();
    }
    return f;
}

Options Parse(int argc, char** argv) {
    Options o;
    // Arguments are read as pairs: an unknown flag is skipped with its value, and a last flag
    // without a value is ignored. Text that is no number reads as 0 and is raised to the minimum,
    // one client or half a second.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--clients")
            o.clients = std::max(1, std::atoi(v.c_str()));
        else if (a == "--seconds")
            o.seconds = std::max(0.5, std::atof(v.c_str()));
        else if (a == "--stores") {
            // A given list replaces the default instead of adding to it.
            o.stores.clear();
            std::stringstream list(v);
            for (std::string s; std::getline(list, s, ',');)
                o.stores.push_back(s);
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    // By default, writing to a connection the other side has closed raises a signal that ends the
    // process. Ignored, it becomes a failed write.
    signal(SIGPIPE, SIG_IGN);
    Options o = Parse(argc, argv);
    // The process id keeps the files of runs going on at the same time apart.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("studio-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    std::printf("studio server load, %d concurrent clients with keep-alive, %.0f s per run, loopback\n",
                o.clients, o.seconds);
    std::printf("%-14s %-9s %10s %10s %9s %9s %9s %8s\n", "store", "request", "requests", "req/s", "p50 ms",
                "p99 ms", "max ms", "failed");
    for (const auto& store : o.stores) {
        // "sqlite" syncs every commit; "sqlite-normal" only at checkpoints. Each starts empty.
        for (const char* file : {"bench.db", "bench.db-wal", "bench.db-shm"})
            std::filesystem::remove(folder / file);
        std::vector<std::string> storeArgs{"--db", (folder / "bench.db").string()};
        if (store == "postgres") storeArgs = {"--postgres", ""};
        if (store == "sqlite-normal") storeArgs.insert(storeArgs.end(), {"--sqlite-sync", "normal"});
        // The try block is inside the loop, so a store that cannot run prints its reason and the
        // next one still gets its turn.
        try {
            ServerProcess server(TESSARA_STUDIO_SERVER_BINARY, storeArgs, {"--db-connections", "50"},
                                 (folder / "server.log").string());
            auto players = RegisterPlayers(server.port(), o.clients);
            // Both runs use the same server and players, downloads first.
            for (bool upload : {false, true}) {
                Figures f = Run(server.port(), players, o.seconds, upload);
                std::printf("%-14s %-9s %10lld %10.0f %9.2f %9.2f %9.2f %8lld\n", store.c_str(),
                            upload ? "upload" : "download", f.requests, f.requests / f.seconds, f.p50, f.p99,
                            f.max, f.failures);
                // Shows each row as soon as it is measured, even when the output goes to a pipe or
                // a file.
                std::fflush(stdout);
            }
        } catch (const std::exception& e) {
            std::printf("%-14s could not run: %s\n", store.c_str(), e.what());
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
