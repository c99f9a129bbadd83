#include "corvane/clock_calendar/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/clock_calendar/calendar_page.h"
#include "corvane/clock_calendar/tests/clock_front_end.h"

namespace corvane::clock_calendar {
namespace {

using corvane::platform::TextScreen;

constexpr double kPause = 0.025;  // 1000 counts of 25 microseconds

class CalendarTest : public ::testing::Test {
  protected:
    // Schedules the keys of `text` (one per character) one second after the step before.
    void TypeNext(const std::string& text) {
        frontEnd.At(++step, [this, text] {
            for (char c : text) platform.Keys().Buffer().Push(std::string(1, c));
        });
    }
    // Schedules `check` one second after the step before, while the calendar waits.
    void CheckNext(std::function<void()> check) { frontEnd.At(++step, std::move(check)); }
    std::string Header() { return RowText(Screen(), 1, 17, 24); }
    TextScreen& Screen() { return platform.Text(); }
    int Pauses() const {
        int pauses = 0;
        for (double s : frontEnd.sleepSeconds) {
            if (s > 0 && s < 0.04) {
                EXPECT_NEAR(s, kPause, 1e-12);
                ++pauses;
            }
        }
        return pauses;
    }

    ClockFrontEnd frontEnd{CivilTime{2026, 12, 21, 17, 7, 0}};
    corvane::platform::Platform platform{frontEnd};
    double step = 0;
};

TEST_F(CalendarTest, EachEndKeyEndsItInEightyColumnsAndLeavesLaterKeysForTheMenu) {
    for (std::string end : {"E", "e", "\x1B", "\r"}) {
        for (const std::string& key : std::vector<std::string>{
                 "x", corvane::platform::ExtendedKey(corvane::platform::scan::Up), " ", end, "z"}) {
            platform.Keys().Buffer().Push(key);
        }
        RunCalendar(platform);
        EXPECT_EQ(Screen().Columns(), 80) << end;
        EXPECT_EQ(Screen().BorderColour(), 1) << end;
        EXPECT_EQ(platform.Keys().Poll(), "z") << end;
    }
}

TEST_F(CalendarTest, OpensOnTheSystemMonthRead19yyWithTodayFramed) {
    CheckNext([this] {
        EXPECT_EQ(Screen().Columns(), 40);
        EXPECT_EQ(Header(), "DEC 1926");
        // The 21st of December 1926 is a Tuesday (column 16) in the fourth week row (row 11).
        EXPECT_EQ(RowText(Screen(), 10, 15, 18), "\xC9\xCD\xCD\xBB");
        EXPECT_EQ(RowText(Screen(), 11, 15, 18),
                  "\xBA"
                  "21\xBA");
        EXPECT_EQ(RowText(Screen(), 12, 15, 18), "\xC8\xCD\xCD\xBC");
        for (int c = 15; c <= 18; ++c) EXPECT_EQ(Screen().Cell(11, c).attribute, 0x1D);
        EXPECT_EQ(Screen().Cell(11, 20).attribute, 0x1F);  // the 22nd in colour 15 on 1
        EXPECT_EQ(Screen().CursorRow(), 23);
        EXPECT_EQ(Screen().CursorColumn(), 22);
    });
    TypeNext("e");
    RunCalendar(platform);
}

TEST_F(CalendarTest, OnlyTheLengthDecidesAndRefusalsPauseBriefly) {
    std::vector<std::string> messages;
    frontEnd.beforeSleep = [&](double seconds) {
        // The message stands on the row after the typed line; the cursor is below it.
        if (seconds < 0.04) messages.push_back(RowText(Screen(), Screen().CursorRow() - 1, 1, 30));
    };
    const std::string refused[] = {
        "1/95", "", "123456", std::string(255, '1'), std::string(300, '7'), "12/95,"};
    TypeNext("c");
    for (const std::string& line : refused) TypeNext(line + "\r");
    CheckNext([this] {
        EXPECT_EQ(RowText(Screen(), 4, 1, 33), kMonthPrompt);  // asked again, nothing typed
        EXPECT_EQ(RowText(Screen(), 5), std::string(40, ' '));
    });
    struct Accepted {
        std::string line;
        std::string header;
    };
    const Accepted accepted[] = {
        {" 1/95", "JAN 1995"},  // leading blank: five characters
        {"1,/95", "JAN 1995"},  // commas are taken with the line
        {"02/9x", "FEB 199x"},  // the header shows the year characters as typed
        {"13/95", " 1995   "},  // no month: the decision for months outside 1-12
    };
    bool asking = true;  // the refused lines left the prompt on the screen
    for (const Accepted& a : accepted) {
        TypeNext((asking ? "" : "c") + a.line + "\r");
        asking = false;
        CheckNext([this, a] { EXPECT_EQ(Header(), a.header) << a.line; });
    }
    TypeNext("E");
    RunCalendar(platform);
    ASSERT_EQ(messages.size(), std::size(refused));
    for (const std::string& m : messages) EXPECT_EQ(m, kRefusal);
    EXPECT_EQ(Pauses(), static_cast<int>(std::size(refused)));
}

// Month texts of every kind of character draw inside the screen: the days stay inside the
// frame, nothing lands right of it, and the header never reaches past column 24.
TEST_F(CalendarTest, AnyFiveCharacterTextDrawsInsideTheSheet) {
    const std::string alphabet = std::string("019 -+/,a\x7F\xFF") + '\0' + '\x01';
    TextScreen& s = Screen();
    s.SetMode(40);
    std::string text = "00/00";
    for (char a : alphabet) {
        for (char b : alphabet) {
            for (char d : alphabet) {
                for (char e : alphabet) {
                    text = {a, b, (a == b ? 'x' : '/'), d, e};
                    ASSERT_NO_THROW(DrawMonthSheet(s, text, "12-21-2026"));
                    ASSERT_EQ(RowText(s, 1, 25, 40), std::string(16, ' '));
                    for (int row = 2; row <= 17; ++row) {
                        ASSERT_EQ(RowText(s, row, 35, 40), std::string(6, ' '));
                        ASSERT_EQ(RowText(s, row, 1, 5), std::string(5, ' '));
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvane::clock_calendar
