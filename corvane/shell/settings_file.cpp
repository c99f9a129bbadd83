#include "corvane/shell/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "corvane/platform/number_format.h"

namespace corvane::shell {
namespace {

// The first line of the file: everything before the first CR or LF.
std::string_view FirstLine(std::string_view bytes) {
    size_t end = bytes.find_first_of("\r\n");
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

// Splits a line into items the way the shell has always read them. Numbers end at a
// comma, a blank or the line end; texts in quotes end at the closing quote, other texts
// at a comma or the line end. Blanks before an item, and between an item and its comma,
// are skipped.
class ItemReader {
  public:
    explicit ItemReader(std::string_view line) : line_(line) {}

    bool AtEnd() {
        SkipBlanks();
        return pos_ >= line_.size();
    }

    std::string_view NextNumber() {
        SkipBlanks();
        size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ',' && line_[pos_] != ' ') ++pos_;
        std::string_view item = line_.substr(start, pos_ - start);
        SkipSeparator();
        return item;
    }

    std::string_view NextText() {
        SkipBlanks();
        std::string_view item;
        if (pos_ < line_.size() && line_[pos_] == '"') {
            size_t start = ++pos_;
            while (pos_ < line_.size() && line_[pos_] != '"') ++pos_;
            item = line_.substr(start, pos_ - start);
            if (pos_ < line_.size()) ++pos_;
        } else {
            size_t start = pos_;
            while (pos_ < line_.size() && line_[pos_] != ',') ++pos_;
            item = line_.substr(start, pos_ - start);
            while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        }
        SkipSeparator();
        return item;
    }

  private:
    void SkipBlanks() {
        while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
    }
    void SkipSeparator() {
        SkipBlanks();
        if (pos_ < line_.size() && line_[pos_] == ',') ++pos_;
    }

    std::string_view line_;
    size_t pos_ = 0;
};

// A whole item that is a decimal number (see ScanNumber). Anything else (empty, letters,
// "nan", "inf", NUL bytes, an exponent letter without digits) is not a number.
std::optional<double> ParseNumber(std::string_view item) {
    std::optional<platform::ScannedNumber> number = platform::ScanNumber(item);
    if (!number || number->length != item.size()) return std::nullopt;
    return number->value;
}

// A double brought into a float without overflow: magnitudes beyond the float range
// become the largest float of that sign.
float ToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    const double largest = std::numeric_limits<float>::max();
    if (value > largest) return std::numeric_limits<float>::max();
    if (value < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

float ClampField(float value, float upper, float fallback) {
    if (std::isnan(value)) return fallback;
    if (value < 0) return 0;
    if (value > upper) return upper;
    return value;
}

float ClampSwitch(float value, float fallback) {
    if (std::isnan(value)) return fallback;
    return value != 0 ? 1.0f : 0.0f;
}

// Creates or truncates the file and writes `bytes`; 0 or the errno of the first step that
// failed (a full disk shows at write or close).
int WriteWhole(const std::string& path, std::string_view bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = 0;
    while (error == 0 && !bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

std::string FormatSettings(const MenuSettings& settings) {
    const float numbers[7] = {settings.foreGround,  settings.backGround,  settings.highLite,
                              settings.topPosition, settings.timeDisplay, settings.dateDisplay,
                              settings.screenBlank};
    std::string text;
    for (float number : numbers) text += platform::FormatNumberBare(number) + ",";
    text += '"';
    text += static_cast<char>(settings.backGroundChar);
    text += "\"\r\n";
    return text;
}

MenuSettings ClampSettings(const MenuSettings& settings) {
    const MenuSettings defaults;
    MenuSettings clamped = settings;
    clamped.foreGround = ClampField(settings.foreGround, kColourMax, defaults.foreGround);
    clamped.backGround = ClampField(settings.backGround, kColourMax, defaults.backGround);
    clamped.highLite = ClampField(settings.highLite, kHighLiteMax, defaults.highLite);
    clamped.topPosition = ClampField(settings.topPosition, kTopPositionMax, defaults.topPosition);
    clamped.timeDisplay = ClampSwitch(settings.timeDisplay, defaults.timeDisplay);
    clamped.dateDisplay = ClampSwitch(settings.dateDisplay, defaults.dateDisplay);
    clamped.screenBlank = ClampSwitch(settings.screenBlank, defaults.screenBlank);
    return clamped;
}

std::optional<MenuSettings> ParseSettings(std::string_view bytes) {
    ItemReader reader(FirstLine(bytes));
    float numbers[7];
    for (float& number : numbers) {
        if (reader.AtEnd()) return std::nullopt;
        std::optional<double> value = ParseNumber(reader.NextNumber());
        if (!value) return std::nullopt;
        number = ToFloat(*value);
    }
    if (reader.AtEnd()) return std::nullopt;
    std::string_view text = reader.NextText();
    if (text.empty()) return std::nullopt;

    MenuSettings settings;
    settings.foreGround = numbers[0];
    settings.backGround = numbers[1];
    settings.highLite = numbers[2];
    settings.topPosition = numbers[3];
    settings.timeDisplay = numbers[4];
    settings.dateDisplay = numbers[5];
    settings.screenBlank = numbers[6];
    settings.backGroundChar = static_cast<unsigned char>(text[0]);
    return ClampSettings(settings);
}

std::optional<MenuSettings> ReadSettingsFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // Only the first line matters; a bounded read keeps a huge file from filling memory.
    std::string bytes;
    char c;
    while (bytes.size() < 65536 && file.get(c)) {
        if (c == '\r' || c == '\n') break;
        bytes += c;
    }
    if (file.bad()) return std::nullopt;
    return ParseSettings(bytes);
}

bool WriteSettingsFile(const std::string& path, const MenuSettings& settings,
                       std::string* failure) {
    std::string bytes = FormatSettings(settings);
    int error = WriteWhole(path, bytes);
    if (error != 0 && failure) {
        std::error_code ignored;
        std::filesystem::path full = std::filesystem::absolute(path, ignored);
        *failure = "Cannot write " + full.string() + ": " + std::strerror(error);
    }
    return error == 0;
}

}  // namespace corvane::shell
