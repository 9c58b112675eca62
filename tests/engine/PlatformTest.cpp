/*
 * Checks what Platform reports about the application and device, which addresses it agrees to
 * open, and how a quit request reaches the engine. A launcher put in by the test records the
 * command, so no program is started.
 */
#include "engine/platform/Platform.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Platform, KnowsTheApplicationAndTheDevice) {
    Platform platform;
    EXPECT_FALSE(platform.AppVersion().empty());
    EXPECT_EQ(platform.AppVersion().find_first_not_of("0123456789."), std::string::npos);
    EXPECT_EQ(platform.PackageId(), "com.tessara.game");
    EXPECT_FALSE(platform.DeviceModel().empty());
    EXPECT_FALSE(platform.OperatingSystem().empty());
    EXPECT_GT(platform.SystemMemoryMB(), 0);
    EXPECT_TRUE(platform.InternetReachable());
    platform.SetInternetReachable(false);
    EXPECT_FALSE(platform.InternetReachable());
}

TEST(Platform, OpensOnlyWebMailAndStoreAddressesWithoutAShell) {
    Platform platform;
    std::vector<std::vector<std::string>> launched;
    platform.SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    for (const char* url :
         {"https://tessara.example/privacy", "HTTP://example.com",
          "mailto:help@tessara.example?subject=Hi%20there", "market://details?id=com.tessara.game"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(platform.OpenUrl(url));
        // The address must arrive unchanged as an argument of its own, so characters such as ? and
        // & are never read by a shell. An upper-case scheme is accepted too.
        EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", url}));
    }

    launched.clear();
    // Covers other schemes, text that a command would take for an option, embedded white space,
    // and accepted schemes with nothing usable after them.
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"), std::string("--help"),
          std::string("https://a.example/ x"), std::string("https://a.example/\nx"), std::string("http:x"),
          std::string("ftp://files.example"), std::string(""), std::string("https:"),
          std::string("mailto:")}) {
        SCOPED_TRACE(url);
        // A fresh capture per address, so an earlier warning can't satisfy the check for this one.
        LogCapture log;
        EXPECT_FALSE(platform.OpenUrl(url));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing to open the address"));
    }
    EXPECT_TRUE(launched.empty());

    // Stands for a command that can't be started: the address is accepted, yet OpenUrl reports
    // failure and logs it.
    platform.SetLauncher([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(platform.OpenUrl("https://tessara.example"));
    EXPECT_TRUE(log.Contains("Could not start xdg-open"));
}

TEST(Platform, QuitAsksTheEngineToStop) {
    EngineConfig config;
    config.inMemorySettings = true;
    Engine engine(config);
    // Quit leaves a request that the engine reports; the test process itself carries on.
    engine.platform().Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

} // namespace
