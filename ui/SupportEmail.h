#pragma once
// The support e-mail: the player's mail program opens with a message to the studio that carries the
// game's version, the operating system and the device model.

#include <string>

namespace tessara {

class SupportEmail {
public:
    static constexpr const char* address = "support@tessara.example";
    static constexpr const char* subject = "Tessara Support";

    // The "mailto:" address of the message, its texts escaped for an address.
    static std::string MailtoAddress(const std::string& version, const std::string& os,
                                     const std::string& device);
    // Opens the message through the platform's address opener; false when it could not be opened.
    static bool Send();
    // Form escaping with "+" written as "%20".
    static std::string Escape(const std::string& text);
};

} // namespace tessara
