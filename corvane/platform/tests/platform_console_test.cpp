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

TEST_F(PlatformConsoleTest, PollReturnsWaitingKeysWithoutBlocking) {
    EXPECT_EQ(console.poll_key(), 0);
    frontEnd.KeyAt(0.0, "\x1b");
    EXPECT_EQ(console.poll_key(), 27);
    frontEnd.KeyAt(0.0, std::string("\0H", 2));
    EXPECT_EQ(console.poll_key(), kShellExtendedKey + 72);
    EXPECT_EQ(console.poll_key(), 0);
}

}  // namespace
}  // namespace corvane
