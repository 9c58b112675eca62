#pragma once
// Hands the backend session its backend, login provider, studio connection and picture downloads,
// and connects the studio connection's hooks to the indicator, the error log and the login.
// The game as shipped has no backend set up and no social-network login provider. The developer
// option --fake-backend plays against a backend on the device instead, with a login that succeeds
// and a studio connection that keeps everything local, so the leaderboard screens show real rows.

#include <memory>

namespace tessara {

class StudioConnection;

class OnlineWiring {
public:
    OnlineWiring();
    ~OnlineWiring();
    OnlineWiring(const OnlineWiring&) = delete;
    OnlineWiring& operator=(const OnlineWiring&) = delete;

    // Called once the engine runs.
    void Wire(bool fakeBackend);

private:
    // The backend session's studio connection (the studio server's, or the local one of
    // --fake-backend); it outlives the engine's objects that use it.
    std::unique_ptr<StudioConnection> studio_;
};

} // namespace tessara
