#pragma once
// A ping of a fixed address, as the ads' connection check uses it. Send starts one ping; AnswerAfter
// tells, for the seconds waited since, whether it has answered and in how many milliseconds.

#include <optional>
#include <string>

namespace tessara {

class PingService {
public:
    virtual ~PingService() = default;
    virtual void Send(const std::string& address) = 0;
    // The round trip in milliseconds once it has come back; nullopt while it is still out (or lost).
    virtual std::optional<int> AnswerAfter(double waitedSeconds) const = 0;
};

// The local ping: answers after the configured time (HouseAdSettings::pingMs, or the value given here),
// never when that is negative. It reaches no network.
class HousePing : public PingService {
public:
    // Reads HouseAdSettings::Current().pingMs at each Send.
    HousePing() = default;
    explicit HousePing(int fixedMs) : fixedMs_(fixedMs) {}

    void Send(const std::string& address) override;
    std::optional<int> AnswerAfter(double waitedSeconds) const override;

private:
    std::optional<int> fixedMs_;
    int sentMs_ = -1;
};

} // namespace tessara
