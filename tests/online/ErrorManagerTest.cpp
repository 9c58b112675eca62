/*
 * Checks how errors are logged, shown and reported. ErrorManager keeps a short log in the data
 * folder, opens one shared popup whose text and button depend on the kind of error, and builds the
 * e-mails a player can send. ConnectionIndicator sits in front of it: it shows success or failure
 * through animator flags and hands the error to the manager when tapped. The tests click real
 * buttons and read the popup's texts, the stored file and the addresses collected in opened.
 */
#include "online/OnlineFixture.h"

#include "online/ConnectionIndicator.h"
#include "online/ErrorManager.h"
#include "online/ErrorPopup.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <fstream>

namespace tessara::testing {
namespace {

class ErrorManagerTest : public OnlineTest {
protected:
    // Asks for the instance on each call instead of keeping a pointer, because some tests kill the
    // manager and go on with a new one.
    ErrorManager& Errors() { return *ErrorManager::Instance(); }
    ErrorPopup* Popup() { return Errors()._errorPopup.Get(); }
    // The canvas may not exist before the first error, so a null reference counts as not shown.
    bool PopupShown() { return Errors()._errorCanvas.Get() && Errors()._errorCanvas->activeInHierarchy(); }
    std::string Message() { return Popup()->ErrorMessage->text(); }
    std::string QuitLabel() { return Popup()->quitButtonText->text(); }
    bool SendReportShown() { return Popup()->sendReportButton->gameObject().activeSelf(); }
};

TEST_F(ErrorManagerTest, TheLogKeepsTheNewestTenInOrderAndIsStoredAsCompactJson) {
    for (int i = 1; i <= 11; ++i)
        Errors().LogError("error " + std::to_string(i), "at " + std::to_string(i));
    const ErrorLogInfo& info = Errors().logInfo();
    // Eleven errors went in and ten stay, so error 1 has been dropped.
    ASSERT_EQ(info._logs.size(), 10u);
    EXPECT_EQ(info._logs.front().condition, "error 2");
    EXPECT_EQ(info._logs.back().condition, "error 11");

    // Nothing was saved by hand: LogError itself writes the file, with the same text GetLogInfo
    // returns.
    const std::string stored = *engine.files().ReadText(ErrorManager::_logInfoPath);
    EXPECT_EQ(stored, Errors().GetLogInfo());
    const std::string platform = "\"appVersion\":\"" + engine.platform().AppVersion() +
                                 "\",\"operatingSystem\":\"" + engine.platform().OperatingSystem() +
                                 "\",\"deviceModel\":\"" + engine.platform().DeviceModel() + "\"}";
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // text. The date is written day first.
    EXPECT_EQ(stored.rfind("{\"_logs\":[{\"condition\":\"error 2\",\"stackTrace\":\"at 2\","
                           "\"dateTime\":\"23/12/2026 19:05:07\"," +
                               platform,
                           0),
              0u)
        << stored;
    EXPECT_TRUE(stored.ends_with("],\"_logSent\":false}")) << stored;

    // The server has it: nothing to send until the next error.
    EXPECT_TRUE(Errors().HasErrorLog());
    // The sent mark is written to the file as well, so it outlasts the run; the next LogError
    // clears it.
    Errors().ErrorLogSent();
    EXPECT_FALSE(Errors().HasErrorLog());
    EXPECT_NE(engine.files().ReadText(ErrorManager::_logInfoPath)->find("\"_logSent\":true"),
              std::string::npos);
    Errors().LogError("later", "");
    EXPECT_TRUE(Errors().HasErrorLog());
}

TEST_F(ErrorManagerTest, TheLogOfAnEarlierRunIsReadBackAndADamagedOneIsKeptAside) {
    Errors().LogError("from before", "trace");
    // Killing the manager and letting a frame pass plays the end of a run; the next Errors() call
    // gets a manager that reads the file.
    ErrorManager::KillGameObject();
    Frames(1);
    EXPECT_EQ(Errors().logInfo()._logs.at(0).condition, "from before");

    // The text breaks off inside the first record, as an interrupted write would leave it.
    ASSERT_TRUE(engine.files().WriteText(ErrorManager::_logInfoPath, "{\"_logs\":[{\"condition\":"));
    ErrorManager::KillGameObject();
    Frames(1);
    // Set up before the next Errors() call, since that is when the file is read and the warning is
    // logged.
    engine::LogCapture log;
    EXPECT_TRUE(Errors().logInfo()._logs.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be read"));
    // The damaged text is kept unchanged under its own path, and an empty log takes its place.
    EXPECT_EQ(*engine.files().ReadText(ErrorManager::damagedLogPath), "{\"_logs\":[{\"condition\":");
    EXPECT_EQ(*engine.files().ReadText(ErrorManager::_logInfoPath), "{\"_logs\":[],\"_logSent\":false}");
}

TEST_F(ErrorManagerTest, AnUnexpectedExceptionShowsTheRestartFormOnlyWhenAskedTo) {
    // The flag decides only about the popup; the exception is logged either way.
    Errors()._showExceptionError = false;
    engine::Log::Exception("boom", "in Board.Update");
    EXPECT_FALSE(PopupShown());
    ASSERT_EQ(Errors().logInfo()._logs.size(), 1u);
    EXPECT_EQ(Errors().logInfo()._logs[0].condition, "boom");
    // Other kinds of log messages are not errors of the reporter.
    engine::Log::Error("a fixed local failure");
    EXPECT_EQ(Errors().logInfo()._logs.size(), 1u);

    Errors()._showExceptionError = true;
    engine::Log::Exception("bang", "in ShapeTray.Update");
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Message(), ErrorManager::_exceptionError);
    EXPECT_EQ(QuitLabel(), "Close");
    EXPECT_TRUE(SendReportShown());
    EXPECT_EQ(Errors().logInfo()._logs.size(), 2u);

    // The report goes out as an e-mail that carries the condition and where it happened.
    engine::ui::ClickButton(Popup()->sendReportButton.Get());
    ASSERT_EQ(opened.size(), 1u);
    // %3A is the colon, %20 a space and %0A a line break, so the mail holds the condition on one
    // line and the place on the next.
    EXPECT_NE(opened[0].find("Error%3A%20bang%0Ain%20ShapeTray.Update%0A"), std::string::npos) << opened[0];
    // Close quits the game.
    engine::ui::ClickButton(Popup()->quitButton.Get());
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(ErrorManagerTest, TheTryAgainFormClosesWithOkAndEveryCallerHearsBack) {
    int first = 0, second = 0;
    // The third argument picks the form: false lets the player try again, true asks for a restart.
    Errors().ConnectionError("timeout", "trace", false, [&] { ++first; });
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Message(), ErrorManager::_connectionErrorTryAgain);
    EXPECT_EQ(QuitLabel(), "Ok");
    EXPECT_FALSE(SendReportShown());

    // A second error while the first is shown keeps the message and waits for the same close.
    Errors().FacebookNotReachableError("Failed to reach facebook.com", "trace", [&] { ++second; });
    EXPECT_EQ(Message(), ErrorManager::_connectionErrorTryAgain);
    engine::ui::ClickButton(Popup()->quitButton.Get());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(engine.QuitRequested());

    // The next error shows its own text; a restart request outranks a try-again one that is shown.
    Errors().FacebookNotReachableError("Failed to reach facebook.com", "trace", nullptr);
    // The earlier message does not linger: closing the popup freed it for the next error's text.
    EXPECT_EQ(
        Message(),
        "Cannot reach facebook.com.\n\nPlease check your internet connection. Press OK to continue playing");
    // The popup is still open here, yet its text and button change, unlike with the second error
    // above.
    Errors().ConnectionError("timeout", "trace", true, nullptr);
    EXPECT_EQ(Message(), ErrorManager::_connectionErrorRestart);
    EXPECT_EQ(QuitLabel(), "Close");
    // All four calls are logged, including the one whose text was never shown.
    EXPECT_EQ(Errors().logInfo()._logs.size(), 4u);
}

TEST_F(ErrorManagerTest, ThePopupSpeaksThePlayersLanguage) {
    LocalizationManager::Instance()->SetLanguage(SystemLanguage::German, false);
    Errors().PurchaseError("store", "trace", "Cancelled", nullptr);
    // Only the sentence around it is translated; the reason passed in is added as it stands after
    // a blank line.
    EXPECT_EQ(Message(), "Kauf fehlgeschlagen.\n\nCancelled");
    EXPECT_EQ(QuitLabel(), "Ok");
    // The log keeps what happened, in the game's own words.
    EXPECT_EQ(Errors().logInfo()._logs.back().condition, "store");
}

TEST_F(ErrorManagerTest, SupportMailsWriteSpacesAsPercentTwentyAndNameOnlyAKnownPlayer) {
    ASSERT_TRUE(Errors().SendSupportEmail());
    ASSERT_EQ(opened.size(), 1u);
    const std::string& mail = opened[0];
    EXPECT_EQ(mail.rfind("mailto:support@tessara.example?subject=Tessara%20Support&body=", 0), 0u) << mail;
    // Form encoding would write spaces as plus signs, which mail programs show as they are.
    EXPECT_EQ(mail.find('+'), std::string::npos);
    // Eight line breaks leave the player room to write above the rule and the technical details.
    EXPECT_NE(mail.find("%0A%0A%0A%0A%0A%0A%0A%0A________________________________%0AVersion%20number%3A%20"),
              std::string::npos);
    EXPECT_EQ(mail.find("First%20Name"), std::string::npos);
    EXPECT_EQ(mail.find("Email"), std::string::npos);

    Errors().SetProfileSource([] { return ErrorManager::Profile{"Ada", "", "ada@example.org"}; });
    Errors().SendSupportEmail();
    EXPECT_NE(opened[1].find("First%20Name%3A%20Ada%0AEmail%3A%20ada%40example.org%0A"), std::string::npos)
        << opened[1];
    // The last name was given empty, so its whole line is left out instead of showing a label
    // without a value.
    EXPECT_EQ(opened[1].find("Last%20Name"), std::string::npos);
    // A literal plus stays a plus: only spaces become %20.
    EXPECT_EQ(ErrorManager::Escape("a+b c"), "a%2Bb%20c");
}

class ConnectionIndicatorTest : public OnlineTest {
protected:
    void SetUp() override {
        // The base set-up runs first, before the canvas is made and the indicator is loaded
        // through the engine's resources.
        OnlineTest::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        engine.resources().Instantiate(ConnectionIndicator::Path, &canvas->transform());
        ASSERT_NE(ConnectionIndicator::Instance(), nullptr);
    }
    ConnectionIndicator& Indicator() { return *ConnectionIndicator::Instance(); }
    // Success first, failure second. Both are false while a connection is still being made.
    std::pair<bool, bool> Flags() {
        engine::Animator& a = *Indicator()._animator;
        return {a.GetBool(ConnectionIndicator::successFlag), a.GetBool(ConnectionIndicator::failedFlag)};
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(ConnectionIndicatorTest, AConnectionFailureOutranksAdResultsUntilItCompletes) {
    using Flags2 = std::pair<bool, bool>;
    EXPECT_FALSE(Indicator()._indicator->activeSelf());
    Indicator().BeginConnection();
    EXPECT_TRUE(Indicator()._indicator->activeSelf());
    EXPECT_EQ(Flags(), Flags2(false, false));

    Indicator().ConnectionFalied("timeout", "trace");
    EXPECT_EQ(Flags(), Flags2(false, true));
    // Neither ad result may touch the flags while the connection's own failure stands: a completed
    // ad must not hide it.
    Indicator().AdConnectionCompleted();
    EXPECT_EQ(Flags(), Flags2(false, true));
    Indicator().AdConnectionFailed("no fill", "trace");
    EXPECT_EQ(Flags(), Flags2(false, true));

    // The tap shows the connection's error, not the ad's.
    engine::ui::ClickButton(Indicator()._button.Get());
    ErrorManager& errors = *ErrorManager::Instance();
    EXPECT_EQ(errors._errorPopup->ErrorMessage->text(), ErrorManager::_connectionErrorTryAgain);
    // Closed by hand because an open popup would keep its text, and the next check would read the
    // old error.
    errors._errorPopup->ClosePopup();

    // Ends the connection failure's hold, so the same ad failure that was ignored above now sets
    // the flag and supplies the error for the tap.
    Indicator().ConnectionCompleted();
    EXPECT_EQ(Flags(), Flags2(true, false));
    Indicator().AdConnectionFailed("no fill", "trace");
    EXPECT_EQ(Flags(), Flags2(false, true));
    engine::ui::ClickButton(Indicator()._button.Get());
    EXPECT_EQ(errors._errorPopup->ErrorMessage->text(), ErrorManager::_adConnectionError);
    errors._errorPopup->ClosePopup();
    Indicator().AdConnectionCompleted();
    EXPECT_EQ(Flags(), Flags2(true, false));

    Indicator().FacebookNotReachable("Failed to reach facebook.com", "trace");
    engine::ui::ClickButton(Indicator()._button.Get());
    EXPECT_EQ(errors._errorPopup->ErrorMessage->text().rfind("Cannot reach facebook.com.", 0), 0u);
}

TEST_F(ConnectionIndicatorTest, ASecondIndicatorInTheSceneGoesAway) {
    ConnectionIndicator* first = ConnectionIndicator::Instance();
    engine::Ref<engine::GameObject> second =
        engine.resources().Instantiate(ConnectionIndicator::Path, &canvas->transform());
    // The second indicator is gone after a frame, which empties the Ref to it, while the first
    // stays the instance.
    Frames(1);
    EXPECT_EQ(ConnectionIndicator::Instance(), first);
    EXPECT_EQ(second.Get(), nullptr);
}

} // namespace
} // namespace tessara::testing
