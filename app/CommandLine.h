#pragma once
// Placeholder for the command line of the game.
