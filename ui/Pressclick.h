#pragma once
// The mark a game-over screen leaves when the player goes back to the menu through it: the main menu
// reads it when it next opens to decide on its post-game popup. It lives in the plain settings store
// and is reset when the app quits.

namespace tessara {

class Pressclick {
public:
    Pressclick() = delete;
    static constexpr const char* Key = "Okpress";
    // Stores 1 under "Okpress".
    static void Store();
    // Whether the mark is set (the stored value is 1).
    static bool IsSet();
};

} // namespace tessara
