#pragma once
// The turn direction belongs to the rules model; this name stays for the scene code that includes it.
#include "core/model/TurnDirection.h"
