#pragma once
// A social-network login provider: it logs the player in and hands back the profile. The game ships
// without one (the backend session then answers every login with the cannot-reach message); the
// local demo login and the tests' fakes implement it.

#include <functional>
#include <string>

namespace tessara {

struct SocialProfile {
    std::string id;
    std::string first_name;
    std::string middle_name;
    std::string last_name;
    std::string email;
};

class SocialLogin {
public:
    // `unreachable`: the network could not be reached at all (as opposed to a refused login).
    using ErrorCallback = std::function<void(const std::string& condition, bool unreachable)>;

    virtual ~SocialLogin() = default;
    virtual void LogIn(std::function<void(const SocialProfile&)> onSuccess, ErrorCallback onError) = 0;
};

// Logs in at once as the given profile. For the developer's demo backend and tests.
class FixedSocialLogin : public SocialLogin {
public:
    explicit FixedSocialLogin(SocialProfile profile) : profile_(std::move(profile)) {}
    void LogIn(std::function<void(const SocialProfile&)> onSuccess, ErrorCallback) override {
        if (onSuccess) onSuccess(profile_);
    }

private:
    SocialProfile profile_;
};

} // namespace tessara
