#include "StudioServerFixture.h"

#include "PostgresConnection.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t Spawn(const std::vector<std::string>& args, int outFd, int errFd) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, STDOUT_FILENO);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    return out;
}

} // namespace

int SendRaw(int port, const std::string& bytes) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string ReadRawAnswer(int fd) {
    std::string answer;
    pollfd p{fd, POLLIN, 0};
    char buffer[4096];
    while (poll(&p, 1, 5000) > 0) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

ProcessResult RunProgram(const std::vector<std::string>& args, bool quiet) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    int discard = quiet ? open("/dev/null", O_WRONLY) : -1;
    pid_t pid = Spawn(args, fds[1], discard);
    close(fds[1]);
    if (discard >= 0) close(discard);
    ProcessResult result;
    result.out = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ServerProcess::ServerProcess(std::vector<std::string> storeArgs, std::vector<std::string> extraArgs,
                             std::string logFile) {
    std::vector<std::string> args{TESSARA_STUDIO_SERVER_BINARY, "serve", "--port", "0"};
    args.insert(args.end(), storeArgs.begin(), storeArgs.end());
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid = Spawn(args, fds[1], log);
    close(fds[1]);
    close(log);
    // The server says where it listens once it does.
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buffer[256];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    auto colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos)
        throw std::runtime_error("the studio server did not start: '" + line + "' (see " + logFile + ")");
    boundPort = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
    if (pid > 0) Terminate();
}

void ServerProcess::Kill9() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

int ServerProcess::Terminate() {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool StudioServerTest::UsingPostgres() {
    const char* store = std::getenv("TESSARA_STUDIO_TEST_STORE");
    return store && std::string(store) == "postgres";
}

void StudioServerTest::SetUp() {
    // The server may answer a too-large body and hang up before the client has sent all of it.
    signal(SIGPIPE, SIG_IGN);
    std::string pattern = (std::filesystem::temp_directory_path() / "studio-server-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // Every test starts from an empty database.
    if (UsingPostgres()) PostgresConnection("").Execute("DROP TABLE IF EXISTS error_logs, players, versions");
}

void StudioServerTest::TearDown() {
    servers.clear();
    std::filesystem::remove_all(folder);
}

std::vector<std::string> StudioServerTest::StoreArgs() const {
    if (UsingPostgres()) return {"--postgres", ""};
    return {"--db", (folder / "studio.db").string()};
}

ServerProcess& StudioServerTest::StartServer(std::vector<std::string> extraArgs) {
    servers.push_back(
        std::make_unique<ServerProcess>(StoreArgs(), std::move(extraArgs), (folder / "server.log").string()));
    return *servers.back();
}

ProcessResult StudioServerTest::Admin(std::vector<std::string> args) const {
    args.insert(args.begin(), TESSARA_STUDIO_SERVER_BINARY);
    for (const auto& a : StoreArgs())
        args.push_back(a);
    return RunProgram(args);
}

Answer StudioServerTest::PostTo(int port, const std::string& script, const Fields& fields) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    httplib::Params params;
    for (const auto& [k, v] : fields)
        params.emplace(k, v);
    auto res = client.Post("/" + script, params);
    if (!res) return {};
    return {res->status, res->body, res->headers};
}

Answer StudioServerTest::Post(const std::string& script, const Fields& fields) {
    return PostTo(servers.front()->port(), script, fields);
}

Answer StudioServerTest::PostRaw(const std::string& script, const std::string& body,
                                 const std::string& contentType) {
    httplib::Client client("127.0.0.1", servers.front()->port());
    auto res = client.Post("/" + script, body, contentType.c_str());
    if (!res) return {};
    return {res->status, res->body, res->headers};
}

std::string StudioServerTest::Register(const std::string& fbId, const Fields& profile) {
    Fields fields{{"function", "UpdateUser"}, {"fb_id", fbId}};
    fields.insert(fields.end(), profile.begin(), profile.end());
    Answer a = Post("UserController.php", fields);
    EXPECT_EQ(a.status, 200) << a.body;
    auto json = a.Json();
    return json.is_object() && json.contains("secret") ? json["secret"].get<std::string>() : "";
}

Answer StudioServerTest::Download(const std::string& fbId, const std::string& secret) {
    return Post("TessaraController.php", {{"function", "GetGameData"}, {"fb_id", fbId}, {"secret", secret}});
}

Answer StudioServerTest::Upload(const std::string& fbId, const std::string& secret, int highscore,
                                const std::string& userData, const std::string& styles) {
    return Post("TessaraController.php", {{"function", "UpdateGameData"},
                                          {"fb_id", fbId},
                                          {"highscore", std::to_string(highscore)},
                                          {"styles", styles},
                                          {"user_data", userData},
                                          {"secret", secret}});
}
