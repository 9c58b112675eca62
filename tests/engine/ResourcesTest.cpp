/*
 * Runs the resource loader over a small file tree in a temporary folder, from raw JSON through
 * typed shared assets to templates that build game objects. SetUp writes the tree after the loader
 * is constructed, so files have to be found when they are asked for, not collected up front.
 * LogCapture shows which failures are silent and which are logged.
 */
#include "engine/scene/Resources.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using engine::testing::TempFolder;

namespace {

// A data asset made from JSON: usable only when it has a "value".
struct Thing {
    std::string name;
    int value = 0;
    // Null means the asset is unusable: LoadAll then leaves it out and still returns the others.
    static std::shared_ptr<Thing> FromAsset(const JsonAsset& asset) {
        JsonReader r(asset.data);
        auto thing = std::make_shared<Thing>();
        thing->name = asset.name;
        if (!r.Get("value", thing->value)) return nullptr;
        return thing;
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    TempFolder assets;
    // Initialised from the folder's path, so it must stay declared after assets.
    Resources resources{assets.path().string()};

    void SetUp() override {
        Write("Resources/Things/b.json", R"({"value":2})");
        Write("Resources/Things/a.json", R"({"value":1})");
        Write("Resources/Things/C.json", R"({"value":3})");
        Write("Resources/Things/broken.json", R"({"value":)");
        Write("Resources/Things/novalue.json", R"({"other":1})");
        Write("Resources/Things/notes.txt", "not an asset");
        Write("Resources/Things/Sub/d.json", R"({"value":4})");
        Write("Resources/BoosterData.json", R"({"cooldown":30})");
        Write("config/Board.json", R"({"size":8})");
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((assets.path() / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a test reads the file.
        std::ofstream(assets / relative) << text;
    }
};

TEST_F(ResourcesTest, LoadsJsonByPathAndFolderInNameOrder) {
    EXPECT_EQ(resources.LoadJson("BoosterData")->at("cooldown"), 30);
    EXPECT_EQ(resources.LoadJson("Things/Sub/d")->at("value"), 4);
    EXPECT_EQ(resources.LoadConfigJson("Board")->at("size"), 8);
    EXPECT_EQ(resources.AssetPath("config/Board.json"), assets / "config/Board.json");

    LogCapture log;
    EXPECT_EQ(resources.LoadJson("Nothing"), std::nullopt);
    EXPECT_EQ(log.Entries().size(), 0u); // missing is an ordinary answer
    EXPECT_EQ(resources.LoadJson("Things/broken"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Things/broken.json"));

    // Drops the error logged by the single load above, so that the later check for broken.json can
    // only be met by LoadAllJson.
    log.Clear();
    std::vector<std::string> names, paths;
    for (const JsonAsset& asset : resources.LoadAllJson("Things")) {
        names.push_back(asset.name);
        paths.push_back(asset.path);
    }
    // Only .json files directly in the folder, byte order of their names; the malformed one is logged.
    EXPECT_EQ(names, (std::vector<std::string>{"C", "a", "b", "novalue"}));
    EXPECT_EQ(paths.front(), "Things/C");
    // A trailing slash on the folder must not end up doubled in the asset paths.
    EXPECT_EQ(resources.LoadAllJson("Things/").front().path, "Things/C");
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_TRUE(resources.LoadAllJson("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, TypedAssetsAreCachedSharedAndUnloadedWhenUnused) {
    LogCapture log;
    // Of the five .json files directly in Things, broken.json does not parse and novalue.json has
    // no "value", which leaves C, a and b with the values 3, 1 and 2.
    auto all = resources.LoadAll<Thing>("Things");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "C");
    EXPECT_EQ(all[2]->value, 2);
    EXPECT_TRUE(log.Contains("Things/novalue")); // unusable: skipped with a log line

    auto a = resources.Load<Thing>("Things/a");
    EXPECT_EQ(a, all[1]); // the same shared object
    EXPECT_EQ(resources.Load<Thing>("Things/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Could not load resource at Things/Missing"));

    // Releases this test's references to C and b, while the variable a still holds its asset. The
    // unload may therefore drop two entries but must keep the third, which the last Load returns
    // as the same object.
    all.clear();
    resources.UnloadUnusedAssets();
    EXPECT_EQ(resources.CachedAssetCount(), 1u); // only "a" is still held
    EXPECT_EQ(resources.Load<Thing>("Things/a"), a);
}

TEST_F(ResourcesTest, InstantiatesRegisteredTemplatesAndLogsMissingOnes) {
    EngineConfig config;
    config.inMemorySettings = true;
    Engine engine(config);
    GameObject* parent = GameObject::Create("Canvas");
    // A template is a function stored under a path. Instantiate calls it with the wanted parent,
    // so the function itself has to attach the new object.
    resources.RegisterTemplate("Popups/Popup.Shop",
                               [](Transform* under) { return GameObject::Create("Popup.Shop", under); });
    EXPECT_TRUE(resources.HasTemplate("Popups/Popup.Shop"));

    GameObject* popup = resources.Instantiate("Popups/Popup.Shop", &parent->transform());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name, "Popup.Shop");
    EXPECT_EQ(popup->transform().parent(), &parent->transform());

    LogCapture log;
    // An unregistered path gives null and an error in the log, not an exception.
    EXPECT_EQ(resources.Instantiate("Popups/Popup.Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load resource at Popups/Popup.Missing"));
}

} // namespace
