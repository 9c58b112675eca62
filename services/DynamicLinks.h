#pragma once
// The dynamic-links service of this desktop build. A link that starts the game (--deep-link on the
// command line) waits here until the game says who receives links; it is then delivered once, and
// later links go straight to the receiver. The service belongs to the running engine.

#include <functional>
#include <string>
#include <vector>

namespace tessara {

class DynamicLinks {
public:
    using Receiver = std::function<void(const std::string& url)>;

    static DynamicLinks& Instance();

    // A link has arrived: delivered now when there is a receiver, else kept for the first one.
    void Receive(std::string url);
    // Becomes the receiver and is handed every link that waited, oldest first.
    void SetReceiver(Receiver receiver);
    bool HasReceiver() const { return static_cast<bool>(receiver_); }

private:
    Receiver receiver_;
    std::vector<std::string> waiting_;
};

} // namespace tessara
