/*
 * Keeps the records of played games as JSON texts in the settings store, one key for each purpose.
 * SaveRunning overwrites the running game's record during play; FinishGame then files the finished
 * record under the other keys and clears the running one last. The reading methods go through
 * Read, so absent, empty and unreadable texts all come back as no value.
 */
#include "persistence/PlayHistory.h"

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

namespace tessara {
namespace {

struct HistoryList {
    std::vector<PlayRecord> games;

    void Write(engine::JsonWriter& w) const { w.Put("games", games); }
    void Read(const engine::JsonReader& r) { r.Get("games", games); }
};

} // namespace

// A missing key or an empty text passes silently, while a text that fails to parse is logged. The
// stored text itself is left as it was.
template <typename T>
std::optional<T> PlayHistory::Read(const char* key) const {
    if (!store_.HasKey(key)) return std::nullopt;
    const std::string text = store_.GetString(key);
    if (text.empty()) return std::nullopt;
    T value;
    std::string error;
    if (!engine::FromJsonText(text, value, &error)) {
        engine::Log::Warning(std::string("The stored \"") + key + "\" is unreadable (" + error +
                             "); it is read as absent");
        return std::nullopt;
    }
    return value;
}

std::optional<PlayRecord> PlayHistory::Running() const {
    return Read<PlayRecord>(RunningKey);
}

void PlayHistory::SaveRunning(const PlayRecord& record) {
    store_.SetString(RunningKey, engine::ToJsonText(record));
}

void PlayHistory::ClearRunning() {
    if (store_.HasKey(RunningKey)) store_.DeleteKey(RunningKey);
}

PlayHistory::Outcome PlayHistory::FinishGame(const PlayRecord& record, bool setHighscore) {
    Outcome outcome;
    HistoryList list = Read<HistoryList>(HistoryKey).value_or(HistoryList{});
    list.games.insert(list.games.begin(), record);
    // A full list of 20 grows to 21 by the insert, and the resize drops the last entry, the
    // oldest.
    if (list.games.size() > static_cast<std::size_t>(HistoryLength)) list.games.resize(HistoryLength);
    store_.SetString(HistoryKey, engine::ToJsonText(list));

    if (setHighscore) {
        store_.SetString(HighscoreKey, engine::ToJsonText(record));
        outcome.newHighscoreRecord = true;
    }
    if (record.IsDaily()) {
        // Only one date's best is stored. DailyBestOf gives nullopt for another date, so a day's
        // first daily game replaces yesterday's 900 even with 100; on the same date an equal score
        // keeps the earlier record.
        std::optional<DailyBest> best = DailyBestOf(record.dailyDate);
        if (!best || record.score > best->score) {
            store_.SetString(DailyBestKey,
                             engine::ToJsonText(DailyBest{record.dailyDate, record.score, record}));
            outcome.newDailyBest = true;
        }
    }
    ClearRunning();
    return outcome;
}

std::vector<PlayRecord> PlayHistory::History() const {
    std::optional<HistoryList> list = Read<HistoryList>(HistoryKey);
    return list ? list->games : std::vector<PlayRecord>{};
}

std::optional<PlayRecord> PlayHistory::HighscoreRecord() const {
    return Read<PlayRecord>(HighscoreKey);
}

std::optional<PlayHistory::DailyBest> PlayHistory::DailyBestOf(const std::string& date) const {
    std::optional<DailyBest> best = Read<DailyBest>(DailyBestKey);
    if (!best || best->date != date) return std::nullopt;
    return best;
}

} // namespace tessara
