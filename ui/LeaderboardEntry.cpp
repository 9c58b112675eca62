/*
 * Fills, shows and fades one leaderboard row, and builds its template. Build creates the parts and
 * stores references to them; Init then writes the texts, hides the avatar and marks the picture as
 * pending. From there Update polls TryLoadAvatar once a frame until it reports that the wait is
 * over. The picture is only read from the data folder here; this code does not put it there.
 */
#include "ui/LeaderboardEntry.h"

#include "ui/PopupTemplates.h"

#include "online/PlayfabManager.h"

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <vector>

namespace tessara {

namespace {

constexpr float fadeTime = 0.3f;

// Nearest-neighbour scaling of straight RGBA pixels to size x size.
std::vector<std::uint8_t> Resized(const std::vector<std::uint8_t>& rgba, int width, int height, int size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division rounds down and x stays below size, so sx stays below width: from
            // 256 to 128, x = 127 reads column 254. Width and height scale separately, so a
            // picture that is not square is stretched to fit.
            const int sx = x * width / size, sy = y * height / size;
            for (int c = 0; c < 4; ++c)
                out[(static_cast<std::size_t>(y) * size + x) * 4 + c] =
                    rgba[(static_cast<std::size_t>(sy) * width + sx) * 4 + c];
        }
    return out;
}

// Replaces the whole colour, not just the alpha, so a tint would be lost; HideEntry therefore
// treats the background apart.
template <class T>
void SetWhite(engine::Ref<T>& ref, float alpha) {
    if (T* g = ref.Get()) g->color = {1, 1, 1, alpha};
}

} // namespace

void LeaderboardEntry::Init(const PlayerLeaderboardEntry& entry) {
    Init(entry.DisplayName, entry.Position, entry.StatValue, entry.AvatarUrl);
}

void LeaderboardEntry::Init(const std::string& displayName, int position, int value,
                            const std::string& avatarUrl) {
    // The incoming position is zero-based: 0 is shown as 1.
    _position = position + 1;
    _displayName = displayName;
    _value = value;
    if (engine::Text* t = nameText.Get()) t->SetText(PlayfabManager::ShownName(displayName));
    if (engine::Text* t = valueText.Get()) t->SetText(std::to_string(value));
    if (engine::Text* t = positionText.Get()) t->SetText(std::to_string(_position));
    for (engine::Transform* child : transform().children())
        child->gameObject().SetActive(true);
    _avatarUrl = avatarUrl;
    // Must follow the loop above, which switches on each child, the avatar too. The avatar then
    // stays hidden until TryLoadAvatar has a sprite for it.
    if (engine::Image* avatar = avatarImage.Get()) avatar->gameObject().SetActive(false);
    // Setting this again lets a reused row look for its new player's picture.
    _setAvatarImage = true;
}

void LeaderboardEntry::Update() {
    // An empty address is never looked up, so such a row keeps its avatar hidden.
    if (_setAvatarImage && !_avatarUrl.empty() && TryLoadAvatar()) _setAvatarImage = false;
}

// False means try again next frame: there is no session or no file yet. True ends the polling,
// whether a picture was set or none can be.
bool LeaderboardEntry::TryLoadAvatar() {
    PlayfabManager* session = PlayfabManager::ExistingInstance();
    if (!session) return false;
    const std::optional<std::string> name = session->AvatarFileFor(_avatarUrl);
    // An address that names no plain file can never have a cached picture.
    if (!name) return true;
    engine::DataFolder& files = engine::Engine::Instance().files();
    if (!files.Exists(*name)) return false;
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    if (!engine::LoadPng(files.PathOf(*name), rgba, width, height, &error) || width <= 0 || height <= 0) {
        // A file that is there but no picture will not become one: the row keeps its placeholder.
        engine::Log::Warning("The avatar picture " + *name + " cannot be shown: " + error);
        return true;
    }
    engine::Image* avatar = avatarImage.Get();
    if (!avatar) return true;
    avatar->sprite =
        engine::Sprite::FromPixels(avatarSize, avatarSize, Resized(rgba, width, height, avatarSize));
    avatar->gameObject().SetActive(true);
    return true;
}

void LeaderboardEntry::HideEntry() {
    SetWhite(nameText, 0);
    SetWhite(valueText, 0);
    SetWhite(avatarImage, 0);
    SetWhite(positionText, 0);
    // Only the alpha changes, which keeps the accent tint from Build.
    if (engine::Image* bg = bgImage.Get()) bg->color.a = 0;
}

// Starts from alpha 0 so that a repeated call fades in afresh; absent parts are skipped.
void LeaderboardEntry::FadeInEntry() {
    HideEntry();
    auto fade = [](auto* graphic) {
        if (graphic) engine::Tweens::Fade(*graphic, 1, fadeTime);
    };
    fade(nameText.Get());
    fade(valueText.Get());
    fade(avatarImage.Get());
    fade(positionText.Get());
    fade(bgImage.Get());
}

void LeaderboardEntry::HighLightEntry(bool show) {
    if (engine::Image* bg = bgImage.Get()) bg->gameObject().SetActive(show);
}

void LeaderboardEntry::SetBoldText() {
    if (engine::Text* t = valueText.Get()) t->SetBold(true);
}

// Creates the row with empty texts for Init to fill. Its height comes from rowHeight, which
// LeaderboardPopup::SnapTo also uses to work out scroll offsets, so the two stay in step.
engine::GameObject* LeaderboardEntry::Build(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("LeaderboardEntry", parent);
    root->sizeDelta = {900, rowHeight};
    auto* entry = root->gameObject().AddComponent<LeaderboardEntry>();
    engine::Transform& t = root->transform();
    // The highlight of the player's own row; its colour is the row's tint (white is multiplied in).
    engine::Image* bg =
        MakePanel(t, "Background", {0.5f, 0.5f}, {0, 0}, {900, rowHeight - 12}, UiColors::Accent);
    bg->cornerRadius = 30;
    entry->bgImage = bg;
    engine::Text* position = MakeText(t, "Position", "", 44, {0, 0.5f}, {80, 0}, {140, 90});
    entry->positionText = position;
    engine::Image* avatar = MakePanel(t, "Avatar", {0, 0.5f}, {225, 0}, {110, 110}, engine::Color::White());
    avatar->cornerRadius = 20;
    entry->avatarImage = avatar;
    engine::Text* name = MakeText(t, "Name", "", 42, {0, 0.5f}, {515, 0}, {430, 90});
    name->SetAlignment(engine::TextAnchor::MiddleLeft);
    entry->nameText = name;
    engine::Text* value = MakeText(t, "Value", "", 44, {1, 0.5f}, {-95, 0}, {170, 90});
    value->SetAlignment(engine::TextAnchor::MiddleRight);
    value->SetBold(false);
    entry->valueText = value;
    return &root->gameObject();
}

} // namespace tessara
