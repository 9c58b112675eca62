#include "StudioServer.h"

#include "RequestError.h"
#include "ServerTime.h"

#include <httplib.h>

#include <ctime>
#include <stdexcept>

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The fields of a form post, whichever of the two form encodings it uses.
FormFields ReadForm(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    if (req.is_multipart_form_data()) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& [name, file] : req.files)
            pairs.emplace_back(name, file.content);
        return FormFields::FromPairs(std::move(pairs));
    }
    if (StartsWith(type, "application/x-www-form-urlencoded") || (type.empty() && req.body.empty()))
        return FormFields::FromUrlEncoded(req.body);
    throw RequestError(
        415, "the body must be a form (application/x-www-form-urlencoded or multipart/form-data), not '" +
                 type + "'");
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

    auto handle = [this](const std::string& script,
                         StudioAnswer (StudioProtocol::*answer)(const FormFields&)) {
        server->Post(".*/" + script,
                     [this, script, answer](const httplib::Request& req, httplib::Response& res) {
                         StudioAnswer a;
                         try {
                             a = (protocol.*answer)(ReadForm(req));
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
    int port = settings.port == 0 ? server->bind_to_any_port(settings.host)
                                  : (server->bind_to_port(settings.host, settings.port) ? settings.port : -1);
    if (port < 0)
        throw std::runtime_error("cannot listen on " + settings.host + ":" + std::to_string(settings.port) +
                                 " (taken, or not an address of this machine)");
    return port;
}

void StudioServer::Serve() {
    server->listen_after_bind();
}

void StudioServer::Stop() {
    server->stop();
}
