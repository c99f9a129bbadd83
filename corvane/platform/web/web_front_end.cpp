#include "corvane/platform/web/web_front_end.h"

#include <algorithm>
#include <string>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/web/canvas_layout.h"
#include "corvane/platform/web/dom_key_map.h"
#include "corvane/platform/web/page_calls.h"

namespace corvane::platform::web {
namespace {

// A program that keeps drawing and polling gives the browser its turn this often at least,
// so that the page takes key presses and paints the canvas.
constexpr double kLongestRun = 1.0 / 60.0;
// A sleep with nothing to show looks at the picture this often at least.

}  // namespace

WebFrontEnd::WebFrontEnd() : RealTimeFrontEnd(1.0 / 60.0), rom_(CharacterRom::Shared()) {
    std::string scale = ScaleNameOfPage();
    if (!scale.empty()) ParseScaleRule(scale.c_str(), &scale_);
}

void WebFrontEnd::PumpKeys(KeyBuffer& keys) {
    if (Model() != nullptr) NoteGraphicsChanges();
    TakePageInput();
    // Nothing to do and nothing changed: the browser has the time until input comes.
    int waitMs = PollFindsNothing() ? IdleWaitMs(picture_.blinks) : 0;
    if (waitMs > 0) {
        GiveTurn(waitMs);
    } else if (Seconds() - lastTurn_ >= kLongestRun) {
        GiveTurn(0);
    }
    DeliverKeys(keys);
    PresentIfDue();
}

void WebFrontEnd::WaitForInput(int milliseconds) {
    GiveTurn(milliseconds);
}

void WebFrontEnd::GiveTurn(int milliseconds) {
    WaitForPage(milliseconds);
    lastTurn_ = Seconds();
    TakePageInput();
}

void WebFrontEnd::TakePageInput() {
    if (TakeResizeFromPage()) {
        relayout_ = true;
        Pacer().Changed();
    }
    std::string code;
    int modifiers = 0;
    while (TakeKeyFromPage(code, modifiers)) {
        std::string bytes = PcKeyForCode(code, modifiers);
        if (!bytes.empty()) QueueKey(bytes);
    }
}

double WebFrontEnd::SleepSlice() {
    return ComposedPictureSleepSlice(picture_.blinks);
}

bool WebFrontEnd::MustRedraw(double seconds) const {
    return BlinkPhaseMoved(picture_.blinks, composedPhase_, seconds);
}

void WebFrontEnd::Draw(double seconds) {
    if (Model() == nullptr) return;
    NoteGraphicsChanges();
    BlinkPhase phase = BlinkPhaseAt(seconds);
    if (composedGeneration_ != Generation() || !(phase == composedPhase_)) {
        ComposePicture(Model()->TextView(), Model()->GraphicsView(), *rom_, phase, picture_);
        composedGeneration_ = Generation();
        composedPhase_ = phase;
    }
    Show();
    Pacer().Presented(Seconds());
}

// Hands the picture to the page unless the canvas shows it already.
void WebFrontEnd::Show() {
    if (!relayout_ && picture_.border == shownBorder_ && picture_.pixels == shownPixels_) return;
    rgba_.resize(picture_.pixels.size() * 4);
    for (size_t i = 0; i < picture_.pixels.size(); ++i) {
        uint32_t p = picture_.pixels[i];
        rgba_[i * 4] = static_cast<uint8_t>(p >> 16);
        rgba_[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        rgba_[i * 4 + 2] = static_cast<uint8_t>(p);
        rgba_[i * 4 + 3] = 0xFF;
    }
    PageRoom room = RoomOnPage();
    CanvasLayout layout =
        LayOutCanvas(picture_.width, picture_.height, room.width, room.height, scale_);
    ShowOnPage(rgba_.data(), picture_.width, picture_.height, layout.factor, layout.place,
               picture_.border & 0xFFFFFF);
    shownPixels_ = picture_.pixels;
    shownBorder_ = picture_.border;
    relayout_ = false;
}

// Tones follow each other without gaps on the program's time line, as in the window: a
// tone starts at its time or, while one is still sounding, directly behind it.
void WebFrontEnd::ToneQueued(const Tone& tone) {
    double now = Seconds();
    while (!placedTones_.empty() && placedTones_.front().second <= now) placedTones_.pop_front();
    double from = placedTones_.empty() ? now : placedTones_.back().second;
    double at = std::max(tone.start, from);
    placedTones_.emplace_back(at, at + tone.duration);
    ToneOnPage(at - now, tone.frequency, tone.duration);
}

// The tone sounding now (if any) plays to its end; those placed behind it are dropped.
void WebFrontEnd::DropQueuedTones() {
    double now = Seconds();
    while (!placedTones_.empty() && placedTones_.front().second <= now) placedTones_.pop_front();
    if (placedTones_.empty()) return;
    bool sounding = placedTones_.front().first <= now;
    double silenceFrom = sounding ? placedTones_.front().second : now;
    placedTones_.erase(placedTones_.begin() + (sounding ? 1 : 0), placedTones_.end());
    DropTonesOnPage(silenceFrom - now);
}

// The model is going away: the canvas keeps its last picture.
void WebFrontEnd::Detach() {
    if (Model() != nullptr) Draw(Seconds());
    Forget();
}

int WebFrontEnd::Finish(int status) {
    EndOnPage(status);
    return status;
}

}  // namespace corvane::platform::web
