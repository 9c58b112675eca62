// The game's web client over real sockets: a small loopback server that answers with whatever bytes
// a test scripts (good answers, refusals, slow drips, truncated and oversized bodies), so the client
// is seen to read headers, keep frames running and end every bad exchange with an error text.

#include "engine/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

// Serves one scripted answer per connection on a free loopback port, on its own thread (it shares
// nothing with the engine but the socket).
class ScriptedServer {
public:
    using Script = std::function<void(int socket, const std::string& request)>;

    // The address keeps port 0, which lets the system pick a free port; getsockname then reads
    // back which one it was. The thread starts last because Serve uses the listening socket at
    // once, and the socket already queues clients by the time a test asks for the Url.
    explicit ScriptedServer(Script script) : script_(std::move(script)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting the listening socket down wakes a thread waiting in accept, which then gets a
    // negative result and leaves Serve. The join also waits for a script that is still running, so
    // whatever the script captured by reference must outlive the server.
    ~ScriptedServer() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string lastRequest() const { return lastRequest_; }
    bool stopping() const { return stop_; }

    // False once the client has gone.
    static bool Send(int socket, const std::string& bytes) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and end the whole test process. A send that takes only part of the bytes counts as a
        // failure too.
        return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

private:
    // Handles one connection at a time, on the server's thread. The request is read to its end
    // before the script answers, since closing a socket with unread bytes can reset the connection
    // and cost the client its answer.
    void Serve() {
        while (!stop_) {
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // The head, then the body its Content-Length announces.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                // Zero means the client closed its side and a negative value is an error. Either
                // way the script still runs, with whatever has arrived so far.
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            const std::size_t headEnd = request.find("\r\n\r\n");
            const std::size_t lengthAt = request.find("Content-Length: ");
            // The position check keeps a "Content-Length: " inside the body from being taken for
            // the header.
            if (headEnd != std::string::npos && lengthAt != std::string::npos && lengthAt < headEnd) {
                // 16 is the length of "Content-Length: " and 4 that of the blank line's
                // "\r\n\r\n". With the head ending at 150 and 38 bytes announced, reading goes on
                // until the request holds 150 + 4 + 38 = 192 bytes.
                const std::size_t wanted = std::stoul(request.substr(lengthAt + 16)) + headEnd + 4;
                while (request.size() < wanted) {
                    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                    if (n <= 0) break;
                    request.append(buffer, static_cast<std::size_t>(n));
                }
            }
            // Stored before the script answers, so a test that has awaited the answer looks at the
            // request it belongs to.
            lastRequest_ = request;
            // The connection closes as soon as the script returns. That is how a script cuts a
            // body short: it sends less than it announced and returns.
            script_(client, request);
            ::close(client);
        }
    }

    Script script_;
    int listen_ = -1;
    int port_ = 0;
    // Atomic because the test's thread sets it while the server's thread reads it.
    std::atomic<bool> stop_{false};
    std::string lastRequest_;
    std::thread thread_;
};

class CurlTransportTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }
    engine::Engine engine{Config()};

    // A request made while the platform reports no internet ends at once with an error, so every
    // test starts out reachable and the offline case switches it off itself.
    void SetUp() override { engine.platform().SetInternetReachable(true); }

    // Steps 5 ms frames until the request ends; answers the number of frames it took.
    int Await(const engine::WebRequest& request, double seconds = 10) {
        // Counted on the steady clock, which changes to the system time do not move. The default
        // of 10 seconds is longer than the timeouts the tests give their requests, so the client's
        // own timeout should strike first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int frames = 0;
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(0.005f);
            ++frames;
            // Sleeping about as long as the step lasts keeps game time near real time and gives
            // the server's thread room to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(request.isDone()) << "the request never ended";
        return frames;
    }
};

TEST_F(CurlTransportTest, PostsAFormAndReadsTheAnswerWithItsHeaders) {
    ScriptedServer server([](int s, const std::string&) {
        ScriptedServer::Send(s,
                             "HTTP/1.1 200 OK\r\nDate: Wed, 23 Dec 2026 19:30:00 GMT\r\nX-Studio: one two\r\n"
                             "Content-Length: 5\r\nConnection: close\r\n\r\nhello");
    });
    auto request = engine.http().Post(server.Url("/TessaraController.php"),
                                      {{"function", "GetGameData"}, {"fb_id", "a b&c=d"}}, 5);
    EXPECT_FALSE(request->isDone()); // nothing happens outside the frame loop
    Await(*request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello");
    // Header names are found whatever their case: the server sent "Date" and "X-Studio". The value
    // keeps its own colons, so only the first colon of the line separates name from value.
    EXPECT_EQ(request->GetResponseHeader("date"), "Wed, 23 Dec 2026 19:30:00 GMT");
    EXPECT_EQ(request->GetResponseHeader("X-STUDIO"), "one two");
    const std::string sent = server.lastRequest();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(sent.rfind("POST /TessaraController.php HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_NE(sent.find("application/x-www-form-urlencoded"), std::string::npos);
    // The space becomes +, & becomes %26 and = becomes %3D; left as they are, the last two would
    // split the value into another field.
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), "function=GetGameData&fb_id=a+b%26c%3Dd");
}

TEST_F(CurlTransportTest, BadExchangesEndWithAnErrorText) {
    struct Case {
        const char* name;
        std::function<void(int)> answer;
        const char* errorPart;
    };
    // 5 MiB, more than the client accepts. The oversized case captures it by reference, so it has
    // to be declared before the cases and their servers.
    const std::string big(5 * 1024 * 1024, 'x');
    // Each answer breaks one thing only. The truncated one, for instance, announces 100 bytes,
    // sends 9 and lets the connection close.
    const Case cases[] = {
        {"refused by the server",
         [](int s) { ScriptedServer::Send(s, "HTTP/1.1 403 Forbidden\r\nContent-Length: 2\r\n\r\n{}"); },
         "HTTP error 403"},
        {"truncated body",
         [](int s) { ScriptedServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"user_da"); },
         "partial"},
        {"oversized body",
         [&big](int s) {
             // The announced length is the true one, so nothing but the size is wrong with this
             // answer.
             ScriptedServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) +
                                         "\r\n\r\n");
             // The client may hang up before all of it is sent; Send then returns false and the
             // script simply ends.
             ScriptedServer::Send(s, big);
         },
         "larger than"},
        {"not HTTP", [](int s) { ScriptedServer::Send(s, "SSH-2.0-OpenSSH\r\n\r\n"); }, ""},
    };
    for (const Case& c : cases) {
        // A fresh server per case, destroyed at the end of each round, so its thread is done with
        // c before the loop moves on.
        ScriptedServer server([&c](int s, const std::string&) { c.answer(s); });
        auto request = engine.http().Post(server.Url("/x"), {{"a", "1"}}, 5);
        Await(*request);
        EXPECT_TRUE(request->HasError()) << c.name;
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos)
            << c.name << ": " << request->error();
    }
}

TEST_F(CurlTransportTest, ASlowDripTimesOutWhileTheFramesGoOn) {
    ScriptedServer server([](int s, const std::string&) {
        ScriptedServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        // 100 bytes at 50 ms each would take about 5 seconds, ten times the request's timeout. The
        // loop ends early once the client has hung up and Send fails.
        for (int i = 0; i < 100 && ScriptedServer::Send(s, "x"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    auto request = engine.http().Get(server.Url("/drip"), 0.5);
    const int frames = Await(*request);
    EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
    // A blocking client would have held the loop for the whole half second in one or two frames.
    EXPECT_GT(frames, 20);
}

TEST_F(CurlTransportTest, NoServerAndNoInternetAreTransportErrors) {
    int port = 0;
    {
        // Exists only to find a port that was just free. After the block its socket is closed, so
        // a connection to that port is refused.
        ScriptedServer closed([](int, const std::string&) {});
        port = std::stoi(closed.Url("").substr(std::string("http://127.0.0.1:").size()));
    }
    auto refused = engine.http().Get("http://127.0.0.1:" + std::to_string(port) + "/", 5);
    Await(*refused);
    EXPECT_NE(refused->error().find("connect"), std::string::npos) << refused->error();

    auto local = engine.http().Get("file:///etc/passwd", 5);
    // The error is there as soon as Get returns, with no frame stepped in between.
    EXPECT_TRUE(local->HasError()); // only web addresses are fetched

    engine.platform().SetInternetReachable(false);
    auto offline = engine.http().Post("http://127.0.0.1:1/", {}, 5);
    // Checked without Await: the refusal comes from the platform's reachability flag before any
    // frame runs.
    EXPECT_EQ(offline->error(), engine::Http::NotReachableError);
}

} // namespace
