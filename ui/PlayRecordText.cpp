/*
 * Puts a play record into words: each part is a localized pattern with its value filled in, the
 * parts are joined by a separator, and the two Show functions give a label a composer that makes
 * the line afresh from its own copy of the record.
 */
#include "ui/PlayRecordText.h"

#include "infra/LocalizationManager.h"
#include "infra/LocalizedText.h"

#include "engine/ui/Text.h"

namespace tessara::PlayRecordText {

namespace {
constexpr const char* Separator = " \xC2\xB7 "; // " · "
}

std::string Fill(const std::string& id, const std::string& fallback, const std::string& value) {
    std::string text = LocalizationManager::Tr(id, fallback);
    // Only the first {0} is replaced; a translation without it is returned as it is, with the
    // value left out.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string Help(const PlayRecord& record) {
    if (record.Unaided()) return LocalizationManager::Tr("record.unaided", "No undo, booster or head start");
    std::string text = Fill("record.undos", "Undos: {0}", std::to_string(record.undos)) + Separator +
                       Fill("record.boosters", "Boosters: {0}", std::to_string(record.boosters));
    if (record.accelerated)
        text +=
            Separator + Fill("record.headstart", "Fast start +{0}", std::to_string(record.acceleratedScore));
    return text;
}

std::string Origin(const PlayRecord& record, std::optional<int> dailyBest) {
    // A record without a seed gives an empty line even when it is a daily challenge.
    if (record.seed.empty()) return {};
    const std::string seed = Fill("record.seed", "Seed {0}", record.seed);
    if (!record.IsDaily()) return seed;
    std::string text = Fill("record.daily", "Daily challenge {0}", record.dailyDate) + Separator + seed;
    // Tests whether a best was passed, not its size, so a best of 0 is still shown.
    if (dailyBest)
        text += Separator + Fill("record.dailybest", "Today's best {0}", std::to_string(*dailyBest));
    return text;
}

void ShowHelp(engine::Text& label, const PlayRecord& record) {
    // The id is that of the pattern the line starts with, so it follows the same Unaided choice as
    // Help.
    LocalizedText::AttachComposed(label, record.Unaided() ? "record.unaided" : "record.undos",
                                  [record] { return Help(record); });
}

void ShowOrigin(engine::Text& label, const PlayRecord& record, std::optional<int> dailyBest) {
    LocalizedText::AttachComposed(label, record.IsDaily() ? "record.daily" : "record.seed",
                                  [record, dailyBest] { return Origin(record, dailyBest); });
}

} // namespace tessara::PlayRecordText
