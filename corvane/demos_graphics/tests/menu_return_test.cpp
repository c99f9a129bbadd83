// Each program gives the screen back so that the menu paints exactly as before: in every
// scenario the menu after the program's return is the menu at start, and that is the start
// screen of the program's own menu scenario.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "corvane/demos_graphics/tests/screen_grid.h"

namespace corvane::demos_graphics {
namespace {

std::string MenuScenarioFile(const std::string& name) {
    std::ifstream in(std::string(CORVANE_MENU_SCENARIO) + "/expected/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MenuAfterReturn, PaintsAsAtStart) {
    const std::string startText = MenuScenarioFile("start.txt");
    const std::string startAttr = MenuScenarioFile("start.attr");
    ASSERT_FALSE(startText.empty()) << "menu start screen missing";
    ASSERT_FALSE(startAttr.empty()) << "menu start screen missing";
    for (const char* scenario :
         {"slide_controls", "key_identification", "level_meters", "button_grid", "invoice_form"}) {
        EXPECT_EQ(ScenarioFile(scenario, "menu_before.txt"), startText) << scenario;
        EXPECT_EQ(ScenarioFile(scenario, "menu_before.attr"), startAttr) << scenario;
        EXPECT_EQ(ScenarioFile(scenario, "menu_after.txt"), startText) << scenario;
        EXPECT_EQ(ScenarioFile(scenario, "menu_after.attr"), startAttr) << scenario;
    }
}

}  // namespace
}  // namespace corvane::demos_graphics
