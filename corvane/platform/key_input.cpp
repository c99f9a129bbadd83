#include "corvane/platform/key_input.h"

#include "corvane/platform/front_end.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {

namespace {

constexpr std::size_t MaxLineLength = 255;
constexpr double KeyWaitSlice = 0.05;  // seconds slept between polls while waiting for a key

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

std::string ExtendedKey(int scanCode) {
    std::string key(1, '\0');
    key += static_cast<char>(scanCode);
    return key;
}

void KeyBuffer::Push(std::string key) {
    if (!key.empty()) keys_.push_back(std::move(key));
}

void KeyBuffer::PushCharacter(unsigned char c) {
    keys_.emplace_back(1, static_cast<char>(c));
}

void KeyBuffer::PushExtended(int scanCode) {
    keys_.push_back(ExtendedKey(scanCode));
}

std::string KeyBuffer::Pop() {
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

bool KeyBuffer::Take(std::string_view key) {
    for (auto it = keys_.begin(); it != keys_.end(); ++it) {
        if (*it != key) continue;
        keys_.erase(it);
        return true;
    }
    return false;
}

KeyInput::KeyInput(FrontEnd& frontEnd, TextScreen& screen) : frontEnd_(frontEnd), screen_(screen) {}

std::string KeyInput::Poll() {
    frontEnd_.PumpKeys(buffer_);
    return buffer_.Pop();
}

void KeyInput::Pump() {
    frontEnd_.PumpKeys(buffer_);
}

void KeyInput::PumpWhileBusy() {
    frontEnd_.PumpKeysWhileBusy(buffer_);
}

std::string KeyInput::WaitKey() {
    for (;;) {
        frontEnd_.PumpKeys(buffer_);
        if (!buffer_.Empty()) return buffer_.Pop();
        frontEnd_.Present();
        frontEnd_.Sleep(KeyWaitSlice, true);
    }
}

void KeyInput::RestUntilKey(double seconds) {
    // No pump here: the rest is no keyboard read; a key that arrives ends the front end's
    // sleep and the program's next poll takes it.
    if (!buffer_.Empty()) return;
    frontEnd_.Present();
    frontEnd_.Sleep(seconds, true);
}

std::string KeyInput::LineInput(std::string_view prompt, bool suppressQuestionMark) {
    for (;;) {
        screen_.Print(prompt, false);
        if (!suppressQuestionMark) screen_.Print("? ", false);
        std::string answer = Trim(ReadLine());
        if (answer.find(',') == std::string::npos) return answer;
        screen_.Print("Redo from start", true);
    }
}

std::string KeyInput::WholeLineInput(std::string_view prompt) {
    screen_.Print(prompt, false);
    return ReadLine();
}

void KeyInput::EraseLast() {
    int row = screen_.CursorRow();
    int column = screen_.CursorColumn() - 1;
    if (column < 1) {
        // A character in the bottom-right cell left the cursor on its own row.
        if (!screen_.ScrollPending()) {
            if (row == 1) return;
            --row;
        }
        column = screen_.Columns();
    }
    screen_.PrintAt(row, column, " ");
    screen_.Locate(row, column);
}

std::string KeyInput::ReadLine() {
    bool cursorWasVisible = screen_.CursorVisible();
    screen_.ShowCursor(true);
    std::string line;
    for (;;) {
        std::string key = WaitKey();
        if (key.size() != 1) continue;  // extended keys do not edit the line
        char c = key[0];
        if (c == key::Enter) break;
        if (c == key::Backspace) {
            if (!line.empty()) {
                line.pop_back();
                EraseLast();
            }
        } else if (c == key::Escape) {
            while (!line.empty()) {
                line.pop_back();
                EraseLast();
            }
        } else if (static_cast<unsigned char>(c) >= 32 && line.size() < MaxLineLength) {
            line += c;
            screen_.Print(key, false);
        }
    }
    screen_.Print("", true);
    screen_.ShowCursor(cursorWasVisible);
    return line;
}

}  // namespace corvane::platform
