#include "corvane/platform/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/text_screen.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

// The editor on an 80x25 screen: keys are queued before the line is read.
class LineEditorTest : public ::testing::Test {
  protected:
    void Type(const std::string& text) {
        for (char c : text) keys.Buffer().Push(std::string(1, c));
    }
    void Press(int scanCode, int times = 1) {
        for (int i = 0; i < times; ++i) keys.Buffer().PushExtended(scanCode);
    }
    std::string Row(int row) {
        std::string text = testing::RowText(screen, row);
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    testing::ScriptedFrontEnd frontEnd;
    GraphicsScreen graphics;
    TextScreen screen{frontEnd, graphics};
    KeyInput keys{frontEnd, screen};
};

// A line longer than the row, typed on the last row that scrolls: the screen moves up under
// it, and edits at its start still land on the right cells.
TEST_F(LineEditorTest, LineWrappingAtTheBottomScrollsAndStaysEditable) {
    screen.Locate(24, 1);
    screen.Print(">", false);
    std::string tail(90, 'b');
    Type("a" + tail);
    Press(scan::Home);
    Type("X");
    Press(scan::End);
    Type("\r");
    EditedLine line = EditLine(keys, screen, {});
    EXPECT_EQ(line.text, "Xa" + tail);
    EXPECT_FALSE(line.cancelled);
    // Rows 1-24 scroll (the key legend keeps row 25): the wrap moved the line up one row,
    // Enter one more.
    EXPECT_EQ(Row(22), ">Xa" + std::string(77, 'b'));
    EXPECT_EQ(Row(23), std::string(13, 'b'));
    EXPECT_EQ(Row(24), "");
    EXPECT_EQ(screen.CursorRow(), 24);
    EXPECT_EQ(Row(21), "");
}

// Deleting in a wrapped line pulls the second row's characters back and blanks the last.
TEST_F(LineEditorTest, DeleteAcrossTheRowEnd) {
    Type(std::string(79, 'a') + "bc");
    Press(scan::Left, 3);
    Press(scan::Delete);
    Type("\r");
    EXPECT_EQ(EditLine(keys, screen, {}).text, std::string(78, 'a') + "bc");
    EXPECT_EQ(Row(1), std::string(78, 'a') + "bc");
    EXPECT_EQ(Row(2), "");
}

// History: Up steps back, never before the oldest; Down forward, past the newest to an
// empty line; a shorter recalled line leaves nothing of a longer one.
TEST_F(LineEditorTest, HistoryStepsAndStopsAtBothEnds) {
    std::vector<std::string> history = {"first line", "second", "third"};
    Press(scan::Up, 5);
    Press(scan::Down);
    Type("!\r");
    EXPECT_EQ(EditLine(keys, screen, history).text, "second!");
    EXPECT_EQ(Row(1), "second!");
    Press(scan::Up);
    Press(scan::Down, 2);
    Type("new\r");
    EXPECT_EQ(EditLine(keys, screen, history).text, "new");
}

TEST_F(LineEditorTest, CtrlCDropsTheLine) {
    Type("dir");
    Type("\x03");
    EditedLine line = EditLine(keys, screen, {});
    EXPECT_TRUE(line.cancelled);
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(Row(1), "dir^C");
    EXPECT_EQ(screen.CursorRow(), 2);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

// Overwriting at the end of the line appends; the line never grows past 255 characters.
TEST_F(LineEditorTest, OverwriteAndLengthLimit) {
    Type("abc");
    Press(scan::Insert);
    Press(scan::Left, 2);
    Type("XYZ\r");
    EXPECT_EQ(EditLine(keys, screen, {}).text, "aXYZ");
    screen.Cls();
    Type(std::string(300, 'q') + "\r");
    EXPECT_EQ(EditLine(keys, screen, {}).text, std::string(255, 'q'));
}

}  // namespace
}  // namespace corvane::platform
