#pragma once
// Connects the studio connection's and the version screen's hooks (OnlineStatusHooks) to the
// connection indicator, the error reporter's log and the backend session's automatic login, and gives
// the error reporter the studio profile for its support e-mails. Called once per engine at start-up.

namespace tessara {

void ConnectOnlineStatusHooks();

} // namespace tessara
