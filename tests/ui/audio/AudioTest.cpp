// The game's sound without a device: what plays, when, at which level. Voices follow the frame clock,
// so the simulated clock times fades and one-shots exactly.
#include "scenes/GameplaySceneFixture.h"

#include "ui/audio/AudioManager.h"
#include "ui/audio/BombAudio.h"
#include "ui/audio/ButtonAudio.h"
#include "ui/audio/LineClearAudio.h"
#include "ui/audio/MusicController.h"

#include "core/BombTile.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"

#include <filesystem>

namespace tessara::testing {
namespace {

// Two engines run one after the other on the same data directory, so the second can learn of the
// mute only from what the first stored. The process id in the directory's name keeps test
// processes running at the same time apart.
TEST(AudioManagerTest, TheMusicSwitchStoresSilenceAndGivesBackTheMixersOwnLevelAcrossARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("tessara-audio-" + std::to_string(::getpid()));
    // A directory left behind under the same process id could hold a stored level, and the first
    // check expects the music to start unmuted.
    std::filesystem::remove_all(dir);
    engine::EngineConfig config;
    config.dataDir = dir.string();
    {
        engine::Engine engine(config);
        AudioManager::Initialize();
        EXPECT_FALSE(AudioManager::MusicMuted());
        AudioManager::ToggleMusicVolume();
        EXPECT_TRUE(AudioManager::MusicMuted());
        // The fallback of 1 differs from -80, so this also fails when nothing was stored at all.
        EXPECT_EQ(engine.settings().GetFloat("musicVol", 1), -80);
    }
    {
        engine::Engine engine(config);
        AudioManager::Initialize();
        EXPECT_TRUE(AudioManager::MusicMuted()) << "the stored level is applied at the next start";
        EXPECT_FALSE(AudioManager::SndfxMuted());
        AudioManager::ToggleMusicVolume();
        float level = 0;
        ASSERT_TRUE(engine.audio().mixer()->GetFloat("musicVol", level));
        EXPECT_EQ(level, AudioManager::musicOriginalVolume());
        EXPECT_EQ(engine.settings().GetFloat("musicVol", 1), AudioManager::musicOriginalVolume());
        // The second engine starts with -80 in its store. Were that taken for the mixer's own
        // level, the switch would give back silence and the checks above would still hold.
        EXPECT_NE(AudioManager::musicOriginalVolume(), -80);
    }
    std::filesystem::remove_all(dir);
}

TEST(LineClearAudioTest, OneClipPerNumberOfLinesTheLastForThatManyOrMore) {
    struct Case {
        // With 8 to a line, 16 cleared is two lines and gives index 1, while 40 is five lines and
        // stays at the last index, 3. Less than a full line gives 0 rather than -1, and a size of
        // 0 must give 0 without a division.
        int cleared, size, clips, index;
    } cases[] = {{8, 8, 4, 0}, {16, 8, 4, 1}, {24, 8, 4, 2}, {40, 8, 4, 3},
                 {3, 8, 4, 0}, {0, 8, 4, 0},  {16, 0, 4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LineClearAudio::ClipIndex(c.cleared, c.size, c.clips), c.index)
            << c.cleared << "/" << c.size;
}

class GameAudioTest : public GameplaySceneTest {
protected:
    // A fatal failure in here keeps the test body from running, so the tests use music without
    // checking it again.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        LoadScene();
        Frames(2);
        music = MusicController::instance();
        ASSERT_NE(music, nullptr);
    }
    MusicController* music = nullptr;
};

TEST_F(GameAudioTest, ATwoLineClearPlaysTheSecondClipAndASmallDetonationTheFirst) {
    auto* audio = engine.world().FindObjectOfType<LineClearAudio>();
    ASSERT_NE(audio, nullptr);
    auto* source = audio->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Both events of one frame add up before the clip is chosen.
    board->OnLineCleared.Invoke(board->Size);
    // Together the two events make two lines' worth, hence the second clip. Either one alone would
    // choose the first.
    board->OnSpecialCleared.Invoke(board->Size);
    Frames(1);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, audio->clips[1]);
    // Stopping here means that a source found playing below was started by the second event. Three
    // more on top of an uncleared sum would still count as two lines or more, so the first clip
    // also shows that the sum starts afresh.
    source->Stop();
    board->OnSpecialCleared.Invoke(3);
    Frames(1);
    EXPECT_EQ(source->clip, audio->clips[0]);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(GameAudioTest, TwoBombsGoingOffAtOncePlayOneSound) {
    std::vector<BombAudio*> bombs;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* bomb = engine.resources().Instantiate(TilePaths::Bomb);
        ASSERT_NE(bomb, nullptr);
        bombs.push_back(bomb->GetComponent<BombAudio>());
        ASSERT_NE(bombs.back(), nullptr) << "every bomb built from the template gets its sound";
    }
    Frames(1);
    // Other voices, such as the gameplay music, may already be playing, so only the difference is
    // compared.
    const int before = engine.audio().playingCount();
    // No frame passes between the two blasts, so the second must find the turn already taken. That
    // state is shared by all bombs, which is why it is asked of the class and not of one bomb.
    for (BombAudio* bomb : bombs)
        bomb->GetComponent<BombTile>()->OnAnimationStart.Invoke();
    EXPECT_EQ(engine.audio().playingCount(), before + 1);
    EXPECT_TRUE(BombAudio::isPlayingAudio());
    // Once it has ended the next blast is heard again, and a bomb taken away mid-sound frees the turn.
    engine.Advance(2);
    EXPECT_FALSE(BombAudio::isPlayingAudio());
    bombs[1]->GetComponent<BombTile>()->OnAnimationStart.Invoke();
    EXPECT_TRUE(BombAudio::isPlayingAudio());
    engine::GameObject::Destroy(&bombs[1]->gameObject());
    // The turn is looked at only after a frame has run on the destruction.
    Frames(1);
    EXPECT_FALSE(BombAudio::isPlayingAudio());
}

TEST_F(GameAudioTest, GameOverFadesTheGameplayMusicIntoTheReverbThenTheMenuMusicIn) {
    engine::AudioSource* gameplay = music->gameplayMusicSource;
    engine::AudioSource* menu = music->menuMusicSource;
    ASSERT_TRUE(gameplay->isPlaying());
    EXPECT_FALSE(menu->isPlaying());
    float room = 0;
    engine.audio().mixer()->GetFloat(AudioManager::ReverbParameter, room);
    EXPECT_EQ(room, -10000);
    manager->OnGameOver.Invoke();
    // Read before any frame is stepped: the reverb comes on with the event itself and is not faded
    // in.
    engine.audio().mixer()->GetFloat(AudioManager::ReverbParameter, room);
    EXPECT_EQ(room, 0);
    // The bounds are wide because only a fade under way matters here. The next step reaches 1.05
    // seconds, by which time the fade must be over and the menu music started.
    engine.Advance(0.5);
    EXPECT_GT(gameplay->volume(), 0.1f);
    EXPECT_LT(gameplay->volume(), 0.9f);
    EXPECT_TRUE(gameplay->isPlaying());
    engine.Advance(0.55);
    EXPECT_FALSE(gameplay->isPlaying());
    EXPECT_EQ(gameplay->volume(), 1) << "the gameplay source is ready for the next game";
    ASSERT_TRUE(menu->isPlaying());
    // If the menu music starts one second after game over, 3.85 seconds of its fade have passed
    // here and 4.15 after the next step, one on each side of the four seconds.
    engine.Advance(3.8);
    EXPECT_GT(menu->volume(), 0.5f);
    EXPECT_LT(menu->volume(), 1.0f) << "the menu music takes four seconds to come in";
    engine.Advance(0.3);
    EXPECT_EQ(menu->volume(), 1);

    // Back in the menu the music already playing goes on; in a new game the gameplay music starts
    // again with the reverb off.
    const int voice = menu->voice();
    engine.scenes().LoadScene(MainMenuSceneName);
    Frames(2);
    // The two source pointers taken at the top are used after both scene loads, which relies on
    // this same controller living on.
    EXPECT_EQ(MusicController::instance(), music) << "one music player across scenes";
    EXPECT_EQ(menu->voice(), voice);
    EXPECT_FALSE(gameplay->isPlaying());
    engine.scenes().LoadScene(GameplaySceneName);
    Frames(2);
    EXPECT_TRUE(gameplay->isPlaying());
    EXPECT_FALSE(menu->isPlaying());
    engine.audio().mixer()->GetFloat(AudioManager::ReverbParameter, room);
    EXPECT_EQ(room, -10000);
}

TEST_F(GameAudioTest, AClickThatClosesItsButtonIsHeardToTheEnd) {
    auto* object = engine::GameObject::Create("CloseButton");
    auto* button = object->AddComponent<engine::Button>();
    auto* audio = object->AddComponent<ButtonAudio>();
    audio->buttonAudio = engine.audio().LoadClip("audio/click.ogg");
    ASSERT_NE(audio->buttonAudio, nullptr);
    // Read now, because the component that gives access to the clip goes away with the button.
    const double length = audio->buttonAudio->length;
    Frames(1);
    // The sound object appears under the button's name with "Audio" added, once a frame has run.
    // Being separate from the button is what lets it go on playing.
    engine::GameObject* sound = engine::ui::FindObject("CloseButtonAudio");
    ASSERT_NE(sound, nullptr);
    button->onClick.Invoke();
    engine::GameObject::Destroy(object);
    Frames(1);
    // The reference turns false once its object is destroyed, which the raw pointer could not
    // show.
    engine::Ref<engine::GameObject> kept(sound);
    ASSERT_TRUE(kept) << "the sound object outlives its button while it plays";
    EXPECT_TRUE(sound->GetComponent<engine::AudioSource>()->isPlaying());
    engine.Advance(length + 0.05);
    EXPECT_FALSE(kept);
}

} // namespace
} // namespace tessara::testing
