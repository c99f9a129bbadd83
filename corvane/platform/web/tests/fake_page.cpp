/*
 * Answers the front end's page calls from one shared FakePage: what a test sets there is handed
 * out, and what the front end asks of the page is recorded there. The state outlives a test, so
 * ResetPage must run before the next one.
 */
#include "corvane/platform/web/tests/fake_page.h"

namespace corvane::platform::web {

FakePage& Page() {
    static FakePage page;
    return page;
}

void ResetPage() {
    Page() = FakePage{};
}

std::string ScaleNameOfPage() {
    return Page().scaleName;
}

PageRoom RoomOnPage() {
    return Page().room;
}

void ShowOnPage(const uint8_t*, int width, int height, int factor, const PixelRect& place,
                uint32_t border) {
    Page().shown.push_back(FakePage::Shown{width, height, factor, place, border});
}

bool TakeKeyFromPage(std::string& code, int& modifierBits) {
    // With no key queued, both outputs keep their values.
    if (Page().keys.empty()) return false;
    code = Page().keys.front().first;
    modifierBits = Page().keys.front().second;
    Page().keys.pop_front();
    return true;
}

bool TakeResizeFromPage() {
    // Reading clears the flag, so one size change is reported once.
    bool resized = Page().resized;
    Page().resized = false;
    return resized;
}

void WaitForPage(int milliseconds) {
    Page().waits.push_back(milliseconds);
}

void ToneOnPage(double delay, double frequency, double duration) {
    Page().tones.push_back(FakePage::ToneCall{delay, frequency, duration});
}

void DropTonesOnPage(double delay) {
    Page().drops.push_back(delay);
}

void EndOnPage(int status) {
    Page().endedWith = status;
}

}  // namespace corvane::platform::web
