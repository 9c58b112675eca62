#include "StudioServer.h"

#include "RequestError.h"
#include "ServerTime.h"

#include <httplib.h>

#include <ctime>
#include <stdexcept>
#include <sys/socket.h>

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The fields of a form post, whichever of the two form encodings it uses. The body is read here
// rather than by httplib, which would refuse url-encoded bodies over 8 KiB (a player record with its
// error log is larger) and mix fields of the address into the form's.
FormFields ReadForm(const httplib::Request& req, const httplib::ContentReader& reader, size_t maxBytes) {
    std::string type = req.get_header_value("Content-Type");
    auto tooLarge = [maxBytes] {
        return RequestError(413, "the request body is larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (req.get_header_value<uint64_t>("Content-Length") > maxBytes) throw tooLarge();
    size_t received = 0;
    auto count = [&](size_t size) { return (received += size) <= maxBytes; };
    bool complete = true;
    if (req.is_multipart_form_data()) {
        std::vector<std::pair<std::string, std::string>> pairs;
        complete = reader(
            [&](const httplib::MultipartFormData& part) {
                pairs.emplace_back(part.name, "");
                return true;
            },
            [&](const char* data, size_t size) {
                pairs.back().second.append(data, size);
                return count(size);
            });
        if (complete) return FormFields::FromPairs(std::move(pairs));
    } else if (StartsWith(type, "application/x-www-form-urlencoded") || type.empty()) {
        std::string body;
        complete = reader([&](const char* data, size_t size) {
            body.append(data, size);
            return count(size);
        });
        if (complete && (type.empty() && !body.empty()))
            throw RequestError(415, "the body has no Content-Type; send application/x-www-form-urlencoded");
        if (complete) return FormFields::FromUrlEncoded(body);
    } else {
        throw RequestError(415, "the body must be a form (application/x-www-form-urlencoded or "
                                "multipart/form-data), not '" +
                                    type + "'");
    }
    if (received > maxBytes) throw tooLarge();
    throw RequestError(400, "the request body ended early or is broken");
}

} // namespace

StudioServer::StudioServer(StudioProtocol& protocol, const ServerSettings& settings)
    : settings(settings), protocol(protocol) {
    if (settings.certFile.empty() != settings.keyFile.empty())
        throw std::runtime_error("HTTPS needs both --cert and --key");
    if (Https()) {
        auto secure =
            std::make_unique<httplib::SSLServer>(settings.certFile.c_str(), settings.keyFile.c_str());
        if (!secure->is_valid())
            throw std::runtime_error("cannot use the certificate '" + settings.certFile + "' with the key '" +
                                     settings.keyFile +
                                     "': check that both are PEM files and belong together");
        server = std::move(secure);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    Route();
}

StudioServer::~StudioServer() = default;

void StudioServer::Route() {
    int threads = settings.threads;
    // One worker per open connection: with keep-alive, fewer workers than clients would queue them.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server->set_payload_max_length(settings.maxBodyBytes);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes: without this each answer waits for a delayed ACK.
    server->set_tcp_nodelay(true);

    auto handle = [this](const std::string& script,
                         StudioAnswer (StudioProtocol::*answer)(const FormFields&)) {
        server->Post(".*/" + script,
                     [this, script, answer](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
                         StudioAnswer a;
                         try {
                             a = (protocol.*answer)(ReadForm(req, reader, settings.maxBodyBytes));
                         } catch (const RequestError& e) {
                             a = StudioProtocol::Refusal(e.status, e.what());
                         }
                         res.status = a.status;
                         res.set_content(a.body, "application/json");
                         if (a.status >= 400 && onRefusal)
                             onRefusal(std::to_string(a.status) + " " + req.path + " " + a.body);
                     });
        server->Get(".*/" + script, [script](const httplib::Request&, httplib::Response& res) {
            res.status = 405;
            res.set_header("Allow", "POST");
            res.set_content(StudioProtocol::Refusal(405, script + " takes form posts only (POST)").body,
                            "application/json");
        });
    };
    handle("VersionController\\.php", &StudioProtocol::Version);
    handle("UserController\\.php", &StudioProtocol::User);
    handle("TessaraController\\.php", &StudioProtocol::Game);

    // Answers httplib makes by itself (unknown address, body too large, broken request) get the same
    // JSON error form.
    server->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        std::string message =
            res.status == 413
                ? "the request body is larger than " + std::to_string(settings.maxBodyBytes) + " bytes"
            : res.status == 404 ? "there is no script at '" + req.path + "'"
                                : "the request was refused (HTTP " + std::to_string(res.status) + ")";
        res.set_content(StudioProtocol::Refusal(res.status, message).body, "application/json");
    });
    // The game reads the server's day from this header; httplib does not send one by itself.
    server->set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", HttpDate(std::time(nullptr)));
    });
}

int StudioServer::Bind() {
    int listening = -1;
    server->set_socket_options([&listening](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = socket;
    });
    int port = settings.port == 0 ? server->bind_to_any_port(settings.host)
                                  : (server->bind_to_port(settings.host, settings.port) ? settings.port : -1);
    if (port < 0)
        throw std::runtime_error("cannot listen on " + settings.host + ":" + std::to_string(settings.port) +
                                 " (taken, or not an address of this machine)");
    // httplib listens with a queue of 5 connections: a burst of clients connecting at once would wait
    // a second for the kernel's retry. Listening again only makes the queue longer.
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    return port;
}

void StudioServer::Serve() {
    server->listen_after_bind();
}

void StudioServer::Stop() {
    server->stop();
}
