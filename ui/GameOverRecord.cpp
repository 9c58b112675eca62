/*
 * Fills in the game-over screen's lines about how the scores were made. ShowPlayRecord creates a
 * line the first time it is needed, keeps it in the popup's fields and afterwards only rewrites
 * its text.
 */
#include "ui/GameOverPopup.h"

#include "ui/PlayRecordText.h"
#include "ui/PopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tessara {
namespace {

engine::Text* RecordLine(engine::Transform& parent, const std::string& name, engine::Vec2 position,
                         const std::string& text) {
    engine::Text* line = MakeText(parent, name, text, 36, {0.5f, 0.5f}, position, {960, 50}, UiColors::Muted);
    // Long text shrinks on its single line instead of wrapping out of the 50-unit-high box.
    line->SetWrap(false);
    line->SetShrinkToFit(true);
    return line;
}

} // namespace

void GameOverPopup::ShowPlayRecord(const PlayRecord& record, const std::optional<PlayRecord>& bestRecord,
                                   std::optional<int> dailyBest) {
    engine::Text* score = currentScoreText.Get();
    engine::Text* high = highscoreText.Get();
    // The origin line hangs from the high score's parent, so that is checked too, before anything
    // is created.
    if (!score || !high || !high->transform().parent()) return;
    // The game's line moves with its score and the best's line fades with it in the celebration.
    if (!recordText) recordText = RecordLine(score->transform(), "RecordText", {0, -130}, std::string());
    PlayRecordText::ShowHelp(*recordText, record);
    if (!bestRecordText)
        bestRecordText = RecordLine(high->transform(), "BestRecordText", {0, -90}, std::string());
    // Without a record the line is blanked, so a text from an earlier call cannot remain.
    if (bestRecord)
        PlayRecordText::ShowHelp(*bestRecordText, *bestRecord);
    else
        bestRecordText->SetText(std::string());

    if (!originText)
        originText = RecordLine(*high->transform().parent(), "OriginText", {0, -650}, std::string());
    PlayRecordText::ShowOrigin(*originText, record, record.IsDaily() ? dailyBest : std::nullopt);
}

} // namespace tessara
