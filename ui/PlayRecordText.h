#pragma once
// The shown lines of a PlayRecord, in the current language: how the score was made ("Undos: 2 ·
// Boosters: 1 · Head start +2460", or "No undo, booster or head start"), its seed and, for a daily
// challenge, its date.

#include "persistence/PlayRecord.h"

#include <optional>
#include <string>

namespace engine {
class Text;
}

namespace tessara::PlayRecordText {

// The localized text of `id` with "{0}" replaced by `value`.
std::string Fill(const std::string& id, const std::string& fallback, const std::string& value);
// Undos, boosters and the accelerated start, or the unaided line.
std::string Help(const PlayRecord& record);
// "Seed N", or "Daily challenge yyyy-MM-dd · Seed N"; empty when the seed is unknown. With
// `dailyBest` a daily challenge's line ends in "· Today's best N".
std::string Origin(const PlayRecord& record, std::optional<int> dailyBest = std::nullopt);

// Shows Help or Origin of a copy of `record` on a label, rebuilt whenever the language changes.
void ShowHelp(engine::Text& label, const PlayRecord& record);
void ShowOrigin(engine::Text& label, const PlayRecord& record, std::optional<int> dailyBest = std::nullopt);

} // namespace tessara::PlayRecordText
