#pragma once
// Grid coordinates belong to the rules model; this name stays for the scene code that includes it.
#include "core/model/GridCoord.h"
