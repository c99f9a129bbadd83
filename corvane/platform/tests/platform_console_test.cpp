#include "corvane/platform/platform_console.h"

#include <gtest/gtest.h>

#include "corvane/platform/platform.h"
#include "corvane/platform/tests/fake_front_end.h"

namespace corvane {
namespace {

class PlatformConsoleTest : public ::testing::Test {
  protected:
    FakeFrontEnd frontEnd;
    Platform platform{frontEnd};
    PlatformConsole console{platform.Text(), platform.Keys()};
};

TEST_F(PlatformConsoleTest, PagingRowsLeaveOutTheKeyLegendRow) {
    EXPECT_EQ(console.rows(), 24);
    platform.Text().KeyLegendOff();
    EXPECT_EQ(console.rows(), 25);
}

TEST_F(PlatformConsoleTest, StopKeyIsTakenAndOtherTypedAheadKeysStayInOrder) {
    EXPECT_FALSE(console.take_stop_key());
    frontEnd.KeyAt(0.0, "a");
    frontEnd.KeyAt(0.0, "\x1b");
    frontEnd.KeyAt(0.0, std::string("\0H", 2));
    frontEnd.KeyAt(0.0, "\x03");
    EXPECT_TRUE(console.take_stop_key());
    EXPECT_TRUE(console.take_stop_key());
    EXPECT_FALSE(console.take_stop_key());
    EXPECT_EQ(platform.Keys().Poll(), "a");
    EXPECT_EQ(platform.Keys().Poll(), std::string("\0H", 2));
    EXPECT_EQ(platform.Keys().Poll(), "");
}

TEST_F(PlatformConsoleTest, KeysTypedWhileAProgramRunsAreLeftForTheNextReader) {
    frontEnd.KeyAt(0.0, "d");
    frontEnd.KeyAt(0.0, "\r");
    platform.RunCommand("sleep 0.2");
    EXPECT_EQ(platform.Keys().Poll(), "d");
    EXPECT_EQ(platform.Keys().Poll(), "\r");
}

}  // namespace
}  // namespace corvane
