#pragma once

#include "PlayerStore.h"
#include "ServerOptions.h"

#include <ostream>

// The studio's commands on the store: versions, high-score corrections, the player list. Returns the
// process exit code; errors go to err with what to type instead.
int RunAdminCommand(const ServerOptions& options, PlayerStore& store, std::ostream& out, std::ostream& err);
