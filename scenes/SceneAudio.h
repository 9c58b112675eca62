#pragma once
// The sound of a scene: the mixer set up with the player's levels, the music player, and the
// attacher that gives buttons, bombs, boosters and the game-over screen their sounds. Called by the
// scene builders before they build (so that what templates build is heard) and after (for what the
// builder made itself).

namespace engine {
class GameObject;
}

namespace tessara {

class AudioAttacher;
class Board;
class GameManager;
class StageManager;

// The scene's attacher, on a new object named "Audio"; starts the music player when there is none.
AudioAttacher* AddSceneAudio();
// The gameplay scene's event sounds on the "Audio" object: placements, clears, turns, stage-ups and
// the game over.
void AddGameplayAudio(AudioAttacher& audio, Board& board, StageManager& stages, GameManager& session);

} // namespace tessara
