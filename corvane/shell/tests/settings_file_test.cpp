/*
 * Checks the one-line settings format in both directions: FormatSettings and WriteSettingsFile
 * produce it, ParseSettings and ReadSettingsFile take it back. The line holds seven numbers and
 * one quoted character, in the field order of MenuSettings. Reading is lenient about layout and
 * pulls numbers into range, but refuses the whole line when an item is missing or is not a number.
 * The memory tests come first; the SettingsFileOnDisk tests then work in a directory of their own
 * and cover file errors as well.
 */
#include "corvane/shell/settings_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>

namespace corvane::shell {
namespace {

using namespace std::string_literals;

// Each test needs both comparisons to hold, so NaN fails as well as a value outside the limits.
// The three switches must be exactly 0 or 1.
void ExpectInRange(const MenuSettings& s) {
    EXPECT_TRUE(s.foreGround >= 0 && s.foreGround <= 15);
    EXPECT_TRUE(s.backGround >= 0 && s.backGround <= 15);
    EXPECT_TRUE(s.highLite >= 0 && s.highLite <= 31);
    EXPECT_TRUE(s.topPosition >= 0 && s.topPosition <= 9);
    EXPECT_TRUE(s.timeDisplay == 0 || s.timeDisplay == 1);
    EXPECT_TRUE(s.dateDisplay == 0 || s.dateDisplay == 1);
    EXPECT_TRUE(s.screenBlank == 0 || s.screenBlank == 1);
}

TEST(SettingsFile, DefaultsAreTheTwentyKnownBytes) {
    // The bytes are spelled in hex so that the expectation does not depend on the source encoding.
    // They read 14,1,2,0,1,1,0, then character 177 in quotes, then CR and LF.
    const unsigned char expected[20] = {0x31, 0x34, 0x2C, 0x31, 0x2C, 0x32, 0x2C, 0x30, 0x2C, 0x31,
                                        0x2C, 0x31, 0x2C, 0x30, 0x2C, 0x22, 0xB1, 0x22, 0x0D, 0x0A};
    std::string bytes = FormatSettings(MenuSettings{});
    // The size must stop the test here, because the loop below indexes 20 bytes.
    ASSERT_EQ(bytes.size(), 20u);
    // Where char is signed, 0xB1 would compare as -79 without the cast.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<unsigned char>(bytes[i]), expected[i]) << i;
}

// Each number in its shortest form, without blanks and without a leading zero.
TEST(SettingsFile, NumberForms) {
    // At most seven significant digits are written, so 12345678 becomes 1.234568E+07. Negative
    // zero loses its sign.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {14, "14"},
        {0, "0"},
        {-0.0f, "0"},
        {2.5f, "2.5"},
        {0.5f, ".5"},
        {-0.25f, "-.25"},
        {255, "255"},
        {1.0f / 3, ".3333333"},
        {0.1f, ".1"},
        {1e20f, "1E+20"},
        {12345678, "1.234568E+07"},
    };
    for (const Case& c : cases) {
        MenuSettings s;
        // FormatSettings does not clamp: 255 is written as it stands although reading limits this
        // field to 31.
        s.highLite = c.value;
        EXPECT_EQ(FormatSettings(s), "14,1," + std::string(c.text) + ",0,1,1,0,\"\xB1\"\r\n")
            << c.value;
    }
}

TEST(SettingsFile, FractionsAreWrittenAndReadBack) {
    MenuSettings s;
    s.highLite = 2.5f;
    s.topPosition = 0.5f;
    s.backGroundChar = 219;
    EXPECT_EQ(FormatSettings(s), "14,1,2.5,.5,1,1,0,\"\xDB\"\r\n");
    // The parser has to accept ".5", since the writer leaves out the leading zero.
    auto back = ParseSettings(FormatSettings(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->highLite, 2.5f);
    EXPECT_EQ(back->topPosition, 0.5f);
    EXPECT_EQ(back->backGroundChar, 219);
}

// The name identifies a case in failure messages, and the bytes are a std::string so that they can
// hold a NUL.
struct ReadCase {
    const char* name;
    std::string bytes;
    MenuSettings expected;
};

// The arguments follow the order of the file, foreground before background. Seven of them are
// floats, so the compiler will not notice a swap.
MenuSettings With(float fg, float bg, float hl, float top, float time, float date, float blank,
                  unsigned char ch) {
    return {fg, bg, hl, top, time, date, blank, ch};
}

TEST(SettingsFile, TolerantReading) {
    // Numbers are pulled to the nearest limit: 99 becomes 15, -5 becomes 0 and 15.6 becomes 15,
    // while 14.25 is in range and stays. A switch becomes 1 for anything but 0, even -1 or .5. For
    // the text item only the first character counts. The s suffix on the NUL case keeps the bytes
    // from the NUL onward.
    const ReadCase cases[] = {
        {"plain", "7,0,4,3,0,1,1,\"#\"\r\n", With(7, 0, 4, 3, 0, 1, 1, '#')},
        {"no line end", "7,0,4,3,0,1,1,\"#\"", With(7, 0, 4, 3, 0, 1, 1, '#')},
        {"blanks", "  7 , 0,4 ,3,0,1,1, \"#\"", With(7, 0, 4, 3, 0, 1, 1, '#')},
        {"blank separated", "7 0 4 3 0 1 1 \"#\"", With(7, 0, 4, 3, 0, 1, 1, '#')},
        {"unquoted text", "7,0,4,3,0,1,1,XYZ", With(7, 0, 4, 3, 0, 1, 1, 'X')},
        {"unclosed quote", "7,0,4,3,0,1,1,\"Q", With(7, 0, 4, 3, 0, 1, 1, 'Q')},
        {"quoted comma", "7,0,4,3,0,1,1,\",\"", With(7, 0, 4, 3, 0, 1, 1, ',')},
        {"exponents", "1.4E1,1d0,+2,.3e1,0,1,1,\"#\"", With(14, 1, 2, 3, 0, 1, 1, '#')},
        {"LF only, later lines ignored", "7,0,4,3,0,1,1,\"#\"\nrubbish,,,\n",
         With(7, 0, 4, 3, 0, 1, 1, '#')},
        {"extra items ignored", "7,0,4,3,0,1,1,\"#\",9,9", With(7, 0, 4, 3, 0, 1, 1, '#')},
        {"NUL character", "7,0,4,3,0,1,1,\"\0\""s, With(7, 0, 4, 3, 0, 1, 1, 0)},
        {"out of range clamped", "99,-5,40,12,2,-1,7,\"x\"", With(15, 0, 31, 9, 1, 1, 1, 'x')},
        {"huge and tiny", "1e999,-1e999,1e-999,123456789012345678901234567890,0,0,0,\"x\"",
         With(15, 0, 0, 9, 0, 0, 0, 'x')},
        {"fractions in range kept", "14.25,.5,30.5,8.5,0,0,.5,\"x\"",
         With(14.25f, 0.5f, 30.5f, 8.5f, 0, 0, 1, 'x')},
        {"fraction above range", "15.6,0,0,9.1,0,0,0,\"x\"", With(15, 0, 0, 9, 0, 0, 0, 'x')},
    };
    for (const ReadCase& c : cases) {
        auto s = ParseSettings(c.bytes);
        // The fields are read through the optional below, so an empty result has to end the test.
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->foreGround, c.expected.foreGround) << c.name;
        EXPECT_EQ(s->backGround, c.expected.backGround) << c.name;
        EXPECT_EQ(s->highLite, c.expected.highLite) << c.name;
        EXPECT_EQ(s->topPosition, c.expected.topPosition) << c.name;
        EXPECT_EQ(s->timeDisplay, c.expected.timeDisplay) << c.name;
        EXPECT_EQ(s->dateDisplay, c.expected.dateDisplay) << c.name;
        EXPECT_EQ(s->screenBlank, c.expected.screenBlank) << c.name;
        EXPECT_EQ(s->backGroundChar, c.expected.backGroundChar) << c.name;
    }
}

// A number must fill its whole item: "12abc" is refused here, although LeadingNumber reads 12 from
// the same text. Only the first line counts, so a good line after an empty one does not help.
TEST(SettingsFile, MalformedFilesAreRefused) {
    const std::string cases[] = {
        "",
        "\r\n",
        "14,1,2,0,1,1,0",
        "14,1,2,0,1,1,0,",
        "14,1,2,0,1,1,0,\"\"\r\n",  // the double quote as background character
        "14,1,2,0,1,1,0,\"\"\"\r\n",
        "abc,1,2,0,1,1,0,\"x\"",
        "12abc,1,2,0,1,1,0,\"x\"",
        "nan,1,2,0,1,1,0,\"x\"",
        "inf,1,2,0,1,1,0,\"x\"",
        "1e,1,2,0,1,1,0,\"x\"",
        "-,1,2,0,1,1,0,\"x\"",
        ".,1,2,0,1,1,0,\"x\"",
        "1.2.3,1,2,0,1,1,0,\"x\"",
        ",,,,,,,\"x\"",
        "1\0,1,2,0,1,1,0,\"x\""s,
        "\r\n14,1,2,0,1,1,0,\"x\"",
    };
    for (const std::string& bytes : cases) EXPECT_FALSE(ParseSettings(bytes)) << bytes;
}

// NaN fails every comparison with a limit, so clamping cannot pull it to either end and the
// default takes its place. The character is not a number and passes through.
TEST(SettingsFile, ClampTakesDefaultsForNaN) {
    MenuSettings s;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s = With(nan, nan, nan, nan, nan, nan, nan, 'a');
    MenuSettings c = ClampSettings(s);
    MenuSettings d;
    EXPECT_EQ(c.foreGround, d.foreGround);
    EXPECT_EQ(c.backGround, d.backGround);
    EXPECT_EQ(c.highLite, d.highLite);
    EXPECT_EQ(c.topPosition, d.topPosition);
    EXPECT_EQ(c.timeDisplay, d.timeDisplay);
    EXPECT_EQ(c.dateDisplay, d.dateDisplay);
    EXPECT_EQ(c.screenBlank, d.screenBlank);
    EXPECT_EQ(c.backGroundChar, 'a');
}

// Random bytes, random lengths, and damaged copies of a good line: the reader never fails
// badly and whatever it accepts is in range.
TEST(SettingsFile, AnyBytesGiveNothingOrValuesInRange) {
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    const std::string good = "14,1,2,0,1,1,0,\"\xB1\"\r\n";
    // Without the s suffix the string would end at the NUL and lose the last two letters.
    const std::string alphabet = "0123456789.,-+eEdD \"\r\n\0xX"s;
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        int length = random() % 60;
        for (int i = 0; i < length; ++i) {
            bytes += round % 2 ? static_cast<char>(random() % 256)
                               : alphabet[random() % alphabet.size()];
        }
        // Purely random bytes rarely form a valid line. Every third round therefore takes the good
        // line and overwrites one byte, which gets much deeper into the parser.
        if (round % 3 == 0) {
            bytes = good;
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        auto s = ParseSettings(bytes);
        if (s) {
            ++accepted;
            ExpectInRange(*s);
        }
    }
    // A reader that refused everything would pass the loop above, so at least one line must have
    // been accepted.
    EXPECT_GT(accepted, 0);
}

class SettingsFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, which keeps tests of this fixture apart when they
        // run at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("corvane_settings_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run must go first, or the missing-file test could find a
        // Menu.dat.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path() const { return (dir_ / "Menu.dat").string(); }

    std::filesystem::path dir_;
};

TEST_F(SettingsFileOnDisk, WriteThenRead) {
    MenuSettings s = With(3, 4, 20.5f, 2, 0, 1, 1, 'Z');
    ASSERT_TRUE(WriteSettingsFile(Path(), s));
    // Binary mode keeps CR and LF as they are on systems that would translate them.
    std::ifstream in(Path(), std::ios::binary);
    // The extra parentheses stop the compiler from taking this line for a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "3,4,20.5,2,0,1,1,\"Z\"\r\n");
    auto back = ReadSettingsFile(Path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->highLite, 20.5f);
    EXPECT_EQ(back->backGroundChar, 'Z');
}

TEST_F(SettingsFileOnDisk, HugeFiles) {
    {
        // The inner block closes the stream, so all bytes are in the file before it is read.
        std::ofstream out(Path(), std::ios::binary);
        out << std::string(1 << 20, '7');  // one line of a million digits, no line end
    }
    EXPECT_FALSE(ReadSettingsFile(Path()));
    {
        std::ofstream out(Path(), std::ios::binary);
        // The good first line is enough; the million NULs after it must not spoil the result.
        out << "3,4,5,6,0,0,1,\"Z\"\r\n" << std::string(1 << 20, '\0');
    }
    auto s = ReadSettingsFile(Path());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->foreGround, 3);
    EXPECT_EQ(s->backGroundChar, 'Z');
}

TEST_F(SettingsFileOnDisk, MissingFileAndUnwritablePath) {
    EXPECT_FALSE(ReadSettingsFile(Path()));
    // The parent folder is not created, so the write reports false.
    EXPECT_FALSE(WriteSettingsFile((dir_ / "no_such_folder" / "Menu.dat").string(), {}));
    EXPECT_FALSE(ReadSettingsFile(dir_.string()));  // a directory is not a settings file
}

// A failed write names the file by its full path and gives the system's reason.
TEST_F(SettingsFileOnDisk, AFailedWriteSaysWhichFileAndWhy) {
    // The stream is a temporary and closes at the end of this statement. A plain file in the place
    // of a folder gives the first of the three reasons.
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    std::filesystem::create_directory(dir_ / "Menu.dat");
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {dir_ / "plain" / "Menu.dat", "Not a directory"},
        {dir_ / "missing" / "Menu.dat", "No such file or directory"},
        {dir_ / "Menu.dat", "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string failure;
        EXPECT_FALSE(WriteSettingsFile(c.path.string(), {}, &failure));
        EXPECT_EQ(failure, "Cannot write " + c.path.string() + ": " + c.reason);
    }
    std::string failure;
    // The current directory belongs to the whole process, so it is saved here and put back before
    // TearDown deletes dir_. The checks in between use EXPECT, which does not leave the test
    // before that happens.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    EXPECT_FALSE(WriteSettingsFile("Menu.dat", {}, &failure));  // relative: the full path
    EXPECT_EQ(failure, "Cannot write " + (dir_ / "Menu.dat").string() + ": Is a directory");
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace corvane::shell
