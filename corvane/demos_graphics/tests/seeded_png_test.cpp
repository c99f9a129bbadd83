// Effect J from the start-up random state, stopped after a known number of boxes, written
// as a PNG the way a headless snapshot writes it: the same bytes as the picture kept with
// the seeded_effect scenario, where the real binary drew it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "corvane/demos_graphics/graphics_demo.h"
#include "corvane/platform/display_picture.h"
#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/picture_png.h"
#include "corvane/testing/scripted_front_end.h"

#ifndef CORVANE_DEMOS_GRAPHICS_SCENARIOS
#error "the scenario folder is given by the build"
#endif

namespace corvane::demos_graphics {
namespace {

using corvane::platform::BlinkPhase;
using corvane::platform::CharacterRom;
using corvane::platform::ComposePicture;
using corvane::platform::DisplayPicture;
using corvane::platform::WritePng;
using testing::kEsc;

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The scenario's second of drawing is 397 boxes of J: one key check per box, 2.5 ms of
// virtual time each at its pace, less the few milliseconds before the wait began.
TEST(SeededPngTest, EffectJAfter397BoxesIsTheKeptPicture) {
    constexpr int kBoxes = 397;
    testing::ScriptedFrontEnd front;
    Platform platform{front};
    GraphicsDemoState state;
    const std::string written = ::testing::TempDir() + "seeded_j.png";
    front.onPoll = [&](int poll) {
        if (poll != kBoxes) return;
        DisplayPicture picture;
        ComposePicture(platform.TextView(), platform.GraphicsView(), *CharacterRom::Shared(),
                       BlinkPhase{true, false}, picture);
        ASSERT_TRUE(WritePng(picture, written));
    };
    front.KeyAtPoll(kBoxes, kEsc);
    RunGraphicsEffect(platform, state, 'J');
    std::string kept =
        FileBytes(std::string(CORVANE_DEMOS_GRAPHICS_SCENARIOS) + "/seeded_effect/expected/j.png");
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(FileBytes(written) == kept);
    std::remove(written.c_str());
}

}  // namespace
}  // namespace corvane::demos_graphics
