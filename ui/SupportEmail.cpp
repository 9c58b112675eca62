/*
 * Opens a mailto link with the subject and body filled in; the body leaves blank lines for the
 * player above the version, system and device.
 */
#include "ui/SupportEmail.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

namespace tessara {

// Percent-encodes byte by byte: a space becomes %20, a line break %0A, and a multi-byte character
// one group per byte. The unsigned type matters, since isalnum is undefined for negative values.
std::string SupportEmail::Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string SupportEmail::MailtoAddress(const std::string& version, const std::string& os,
                                        const std::string& device) {
    const std::string body =
        fmt::format("\n\n\n\n\n\n\n\n________________________________\nVersion number: {0}\n"
                    "Operating System: {1}\nDevice model: {2}\n",
                    version, os, device);
    return std::string("mailto:") + address + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

// Returns what the platform reports for opening the link, not whether a mail was sent.
bool SupportEmail::Send() {
    engine::Platform& platform = engine::Engine::Instance().platform();
    return platform.OpenUrl(
        MailtoAddress(platform.AppVersion(), platform.OperatingSystem(), platform.DeviceModel()));
}

} // namespace tessara
