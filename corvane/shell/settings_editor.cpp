/*
 * Carries out the items that change or save the menu settings. EditSettings finds the code in one
 * of two tables, for numbers and for switches, or handles it directly. The edits show a prompt
 * page with ShowPageBox, write the current value or new state into it and change the caller's
 * record in memory; only code 15 writes the file.
 */
#include "corvane/shell/settings_editor.h"

#include <optional>
#include <string>

#include "corvane/platform/number_format.h"
#include "corvane/platform/numeric.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/program_end.h"
#include "corvane/shell/page_box.h"
#include "corvane/shell/settings_file.h"

namespace corvane::shell {
namespace {

constexpr int kPromptTop = 18;
constexpr const char* kAnswerPrompt = "--> ";

// The pointer to member names the setting to change, so EditNumber serves every row.
struct NumberEdit {
    int code;
    PageId page;
    float MenuSettings::*field;
    float upper;
};

const NumberEdit kNumberEdits[] = {
    {11, PageId::kPromptBackGround, &MenuSettings::backGround, kColourMax},
    {12, PageId::kPromptForeGround, &MenuSettings::foreGround, kColourMax},
    {13, PageId::kPromptHighLite, &MenuSettings::highLite, kHighLiteMax},
    {16, PageId::kPromptTopPosition, &MenuSettings::topPosition, kTopPositionMax},
};

struct Toggle {
    int code;
    PageId page;
    float MenuSettings::*field;
    int topRow;
    int valueRow;
    int valueColumn;
};

// The blanking page has five rows, so its box starts one row higher and its shadow ends on row 24.
const Toggle kToggles[] = {
    {17, PageId::kPromptTime, &MenuSettings::timeDisplay, 18, 19, 55},
    {18, PageId::kPromptDate, &MenuSettings::dateDisplay, 18, 19, 55},
    {19, PageId::kPromptBlank, &MenuSettings::screenBlank, 17, 18, 59},
};

// Reads the answer at `row`, column 10; nothing for an empty answer.
std::optional<double> ReadAnswer(platform::Platform& platform, int row) {
    platform.Text().Locate(row, 10);
    std::string answer = platform.Keys().LineInput(kAnswerPrompt, true);
    // Only an empty answer means no change; 0 is a valid entry.
    if (answer.empty()) return std::nullopt;
    return LeadingNumber(answer);
}

void EditNumber(platform::Platform& platform, MenuSettings& settings, const NumberEdit& edit) {
    ShowPageBox(platform, settings, edit.page, kPromptTop, PageForm::kPlain);
    platform.Text().Locate(19, 45);
    platform.Text().PrintNumber(settings.*edit.field, true);
    std::optional<double> value = ReadAnswer(platform, 21);
    // An answer out of range is dropped without a message. Fractions are kept: 2.5 is stored as
    // 2.5 and rounded only for painting.
    if (value && *value >= 0 && *value <= edit.upper)
        settings.*edit.field = static_cast<float>(*value);
}

void EditCharacter(platform::Platform& platform, MenuSettings& settings) {
    ShowPageBox(platform, settings, PageId::kPromptCharacter, kPromptTop, PageForm::kPlain);
    platform::TextScreen& screen = platform.Text();
    screen.Locate(19, 43);
    std::string shown = "\"";
    shown += static_cast<char>(settings.backGroundChar);
    shown += "\" Character #";
    screen.Print(shown, false);
    screen.PrintNumber(settings.backGroundChar, true);
    std::optional<double> value = ReadAnswer(platform, 22);
    // The range is checked before rounding, so the result fits an unsigned char: 177.5 becomes
    // 178, while 255.4 is refused.
    if (value && *value >= 0 && *value <= kCharacterCodeMax)
        settings.backGroundChar =
            static_cast<unsigned char>(platform::RoundHalfEven(static_cast<float>(*value)));
}

// The word printed is the new state and completes the sentence of the prompt. The setting changes
// before the wait, so no key can cancel it.
void ToggleSwitch(platform::Platform& platform, MenuSettings& settings, const Toggle& toggle) {
    ShowPageBox(platform, settings, toggle.page, toggle.topRow, PageForm::kPlain);
    platform::TextScreen& screen = platform.Text();
    screen.Locate(toggle.valueRow, toggle.valueColumn);
    float& value = settings.*toggle.field;
    if (value != 0) {
        screen.Print("OFF", false);
        value = 0;
    } else {
        screen.Print("ON ", false);
        value = 1;
    }
    platform.Keys().WaitKey();
}

}  // namespace

// Blanks alone, or text in which the scan finds no number, count as 0.
double LeadingNumber(std::string_view answer) {
    size_t start = answer.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    std::optional<platform::ScannedNumber> number = platform::ScanNumber(answer.substr(start));
    return number ? number->value : 0;
}

// A code that matches nothing leaves the settings alone. A failed save throws instead of
// returning.
void EditSettings(platform::Platform& platform, MenuSettings& settings, int code) {
    for (const NumberEdit& edit : kNumberEdits)
        if (edit.code == code) return EditNumber(platform, settings, edit);
    for (const Toggle& toggle : kToggles)
        if (toggle.code == code) return ToggleSwitch(platform, settings, toggle);
    if (code == 14) return EditCharacter(platform, settings);
    std::string why;
    if (code == 15 && !WriteSettingsFile(kSettingsFileName, settings, &why))
        throw platform::RuntimeFailure("Path/File access error", why);
}

}  // namespace corvane::shell
