/*
 * Checks the command line parser from the outside: argument lists go in, and either a filled
 * CommandLine or an error text comes out. The tests go through the local Parse helper, which
 * supplies the program name. They cover accepted values, refused ones with the option their
 * message has to mention, the usage text and the limits of the ad and ping settings.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using tessara::CommandLine;

namespace {
std::optional<CommandLine> Parse(std::vector<const char*> args, std::string& error) {
    // The parser expects argv as main receives it, with the program name first. The vector is a
    // copy, so the caller's list is not changed. It has no closing null pointer, so the count
    // passed below is what marks its end.
    args.insert(args.begin(), "tessara");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), error);
}
} // namespace

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = Parse({"--headless",
                     "--frames",
                     "3",
                     "--screenshot",
                     "out.png",
                     "--seed",
                     "42",
                     "--window",
                     "540x960",
                     "--autoplay",
                     "--games",
                     "5",
                     "--data-dir",
                     "d",
                     "--scene",
                     "GameplayIso",
                     "--offline",
                     "--dev",
                     "--server-url",
                     "http://127.0.0.1:8080",
                     "--deep-link",
                     "x://y",
                     "--store-decline",
                     "payment-declined",
                     "--bot-stats",
                     "1000"},
                    error);
    // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
    // when parsing failed.
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 3);
    EXPECT_EQ(cl->screenshot, "out.png");
    EXPECT_EQ(cl->seed, 42u);
    // The single value "540x960" is split at the x into width and height.
    EXPECT_EQ(cl->windowWidth, 540);
    EXPECT_EQ(cl->windowHeight, 960);
    EXPECT_TRUE(cl->autoplay);
    EXPECT_EQ(cl->games, 5);
    EXPECT_EQ(cl->dataDir, "d");
    EXPECT_EQ(cl->scene, "GameplayIso");
    EXPECT_TRUE(cl->offline);
    EXPECT_TRUE(cl->dev);
    EXPECT_EQ(cl->storeDecline, "payment-declined");
    EXPECT_EQ(cl->botStats, 1000);
}

// Each case pairs a faulty command line with a fragment its error has to contain, so the rest of
// the wording can change without breaking the test.
TEST(CommandLine, BadArgumentsNameTheProblem) {
    struct Case {
        std::vector<const char*> args;
        const char* mention;
    };
    // The cases cover a missing value, numbers out of range, trailing characters ("3x"), an
    // unknown option and empty strings. "10x10" is well formed and still refused, so the window
    // size is checked for more than its form.
    for (const Case& c : std::vector<Case>{{{"--frames"}, "needs a value"},
                                           {{"--frames", "0"}, "--frames"},
                                           {{"--frames", "3x"}, "--frames"},
                                           {{"--seed", "-1"}, "--seed"},
                                           {{"--bot-stats", "0"}, "--bot-stats"},
                                           {{"--bot-stats", "many"}, "--bot-stats"},
                                           {{"--window", "100"}, "--window"},
                                           {{"--window", "10x10"}, "--window"},
                                           {{"--bogus"}, "Unknown option '--bogus'"},
                                           {{"--screenshot", ""}, "--screenshot needs a value, not an empty"},
                                           {{"--data-dir", ""}, "--data-dir needs a value, not an empty"},
                                           {{"--assets", ""}, "--assets needs a value, not an empty"},
                                           {{"--store-decline", "refunded"}, "--store-decline"}}) {
        // Declared inside the loop, so a message from an earlier case cannot satisfy a later one.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string usage = CommandLine::Usage();
    for (const char* opt : {"--headless", "--frames", "--screenshot", "--autoplay", "--seed", "--data-dir"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

// The accepted values include edges: a show failure rate of 1, zero rewarded seconds and a ping of
// -1. HousePing treats a negative time as a ping that never answers, so -1 has to get through
// while -2 is refused.
TEST(CommandLine, ReadsTheHouseAdOptionsAndRefusesValuesOutOfRange) {
    std::string error;
    auto cl = Parse({"--ads-fill", "0.25", "--ads-load-failures", "0.5", "--ads-show-failures", "1",
                     "--ads-load-delay", "3", "--ads-rewarded-seconds", "0", "--ping-ms", "-1"},
                    error);
    ASSERT_TRUE(cl) << error;
    EXPECT_FLOAT_EQ(*cl->ads.fill, 0.25f);
    EXPECT_FLOAT_EQ(*cl->ads.loadFailures, 0.5f);
    EXPECT_FLOAT_EQ(*cl->ads.showFailures, 1);
    EXPECT_FLOAT_EQ(*cl->ads.loadDelay, 3);
    EXPECT_FLOAT_EQ(*cl->ads.rewardedSeconds, 0);
    EXPECT_EQ(*cl->ads.pingMs, -1);
    // An empty command line is valid, and fill stays an empty optional, which keeps "not given"
    // distinct from a given 0.
    EXPECT_FALSE(Parse({}, error)->ads.fill) << "unset options keep the data folder's settings";

    // Several values lie just past a limit, such as 601 for the load delay and 60001 for the ping;
    // others are not numbers, and the last list lacks its value.
    const std::vector<std::vector<const char*>> bad = {
        {"--ads-fill", "1.5"}, {"--ads-fill", "-0.1"}, {"--ads-fill", "half"}, {"--ads-load-delay", "601"},
        {"--ping-ms", "-2"},   {"--ping-ms", "60001"}, {"--ping-ms", "fast"},  {"--ping-ms"}};
    for (const auto& args : bad) {
        // Adds the refused value to a failure's output; in the last list that is the option
        // itself.
        SCOPED_TRACE(args.back());
        // The string is shared by all passes, so it is emptied to make sure the message found
        // below comes from this one.
        error.clear();
        EXPECT_FALSE(Parse(args, error));
        EXPECT_NE(error.find(args.front()), std::string::npos) << error;
    }
}
