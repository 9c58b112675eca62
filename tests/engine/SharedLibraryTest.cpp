/*
 * Opens the C library by name, calls a function found in it, and checks what a failed lookup and a
 * failed open report.
 */
#include "engine/backends/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

using engine::SharedLibrary;

TEST(SharedLibrary, FindsFunctionsAndNamesWhatIsMissing) {
    SharedLibrary c("libc.so.6");
    ASSERT_TRUE(c.Opened());
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(c.Find("strlen", length));
    EXPECT_EQ(length("tessara"), 7u);
    EXPECT_EQ(c.error(), "");

    void (*none)() = nullptr;
    EXPECT_FALSE(c.Find("no_such_function_here", none));
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(c.error().find("no_such_function_here"), std::string::npos);

    // A library that is not installed: nothing is found, and the reason names it.
    SharedLibrary missing("libtessara-no-such-library.so.0");
    EXPECT_FALSE(missing.Opened());
    // The pointer still holds strlen from the first library, so the null below shows that a failed
    // Find clears it.
    EXPECT_FALSE(missing.Find("strlen", length));
    EXPECT_EQ(length, nullptr);
    EXPECT_NE(missing.error().find("libtessara-no-such-library.so.0"), std::string::npos);
}
