// The desktop's achievements service: what it accepts, how it keeps progress, and its catalogue.

#include "services/LocalAchievementsService.h"

#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tessara::services;

namespace {

// The store is declared before the service built on it, so it exists first and is destroyed last.
// The catalogue lists a before b, an order the loading test depends on.
class LocalAchievementsServiceTest : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    LocalAchievementsService service{store,
                                     {{"a", "ach.a.name", "ach.a.desc"}, {"b", "ach.b.name", "ach.b.desc"}}};

    // The answer starts as false, so a callback that has not run by the time ReportProgress
    // returns counts as a refusal. The callback writes to a local variable and must not be called
    // later.
    bool Report(const std::string& id, double percent) {
        bool answer = false;
        service.ReportProgress(id, percent, [&](bool ok) { answer = ok; });
        return answer;
    }
};

} // namespace

TEST_F(LocalAchievementsServiceTest, ReportsAreTakenOnlySignedInForKnownIdsAndRealNumbers) {
    EXPECT_FALSE(Report("a", 10)) << "not signed in yet";
    bool signedIn = false;
    service.Authenticate([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(signedIn && service.IsAuthenticated());

    EXPECT_FALSE(Report("nobody", 10));
    EXPECT_FALSE(Report("a", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Report("a", std::numeric_limits<double>::infinity()));
    // A refusal must leave no trace in the settings either, so the raw key built from the id is
    // looked up as well.
    EXPECT_FALSE(store.HasKey("LocalAchievements-nobody"));
    EXPECT_TRUE(Report("a", 40));
    EXPECT_TRUE(Report("a", 20)) << "progress may go down while incomplete";
    EXPECT_EQ(service.StoredPercent("a"), 20);
    // 250 is stored as 100, which unlocks b. The following report of 10 is still answered with
    // true, yet the stored value stays at 100.
    EXPECT_TRUE(Report("b", 250));
    EXPECT_EQ(service.StoredPercent("b"), 100) << "kept between 0 and 100";
    EXPECT_TRUE(Report("b", 10));
    EXPECT_EQ(service.StoredPercent("b"), 100) << "an unlocked achievement stays unlocked";
    EXPECT_EQ(store.GetFloat("LocalAchievements-a"), 20);
}

TEST_F(LocalAchievementsServiceTest, LoadingAndTheScreenShowWhatIsStoredInCatalogueOrder) {
    service.Authenticate(nullptr);
    // b is reported before a, so finding a first below shows that the order comes from the
    // catalogue and not from the reports.
    Report("b", 100);
    Report("a", 50);
    std::vector<AchievementProgress> loaded;
    service.LoadAchievements([&](std::vector<AchievementProgress> l) { loaded = std::move(l); });
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].id, "a");
    EXPECT_FALSE(loaded[0].completed);
    EXPECT_TRUE(loaded[1].completed);

    std::vector<AchievementScreenEntry> shown;
    service.ShowAchievementsUI(); // without a presenter: only a warning
    service.SetScreenPresenter([&](std::vector<AchievementScreenEntry> e) { shown = std::move(e); });
    service.ShowAchievementsUI();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].nameId, "ach.a.name");
    EXPECT_EQ(shown[0].percentCompleted, 50);
    EXPECT_TRUE(shown[1].completed);
}

TEST_F(LocalAchievementsServiceTest, AnUnusableCatalogueIsRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"([])", "\"achievements\" list"},
        {R"({"achievements": {}})", "\"achievements\" list"},
        {R"({"achievements": [{"name": "x"}]})", "non-empty \"id\""},
        {R"({"achievements": [{"id": ""}]})", "non-empty \"id\""},
        {R"({"achievements": [{"id": "a"}, {"id": "a"}]})", "given twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LocalAchievementsService::ParseCatalogue(engine::Json::parse(c.json), &error)) << c.json;
        // Only a part of the message is compared, so its other words may change as long as it
        // names the cause.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
