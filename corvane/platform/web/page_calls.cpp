/*
 * Bridges C++ to the page's JavaScript: each EM_JS function calls a method of corvanePage, and the
 * functions in the namespace wrap them in C++ types. Strings come back through fixed buffers that
 * the JavaScript side fills. The corvanePage object must exist before any of these calls is made.
 */
#include "corvane/platform/web/page_calls.h"

#include <emscripten.h>

// The page's side of each call is a method of corvanePage (page/corvane_page.js, which the
// build puts in front of the module's script).

// clang-format off
EM_JS(void, CorvaneScaleName, (char* name, int size), {
    stringToUTF8(corvanePage.scaleName(), name, size);
});
EM_JS(int, CorvaneRoomWidth, (), { return corvanePage.roomWidth(); });
EM_JS(int, CorvaneRoomHeight, (), { return corvanePage.roomHeight(); });
// The page gets a view into the module's memory, not a copy, of width * height * 4 bytes:
// 1,152,000 for 720 x 400.
EM_JS(void, CorvaneShow, (const uint8_t* rgba, int width, int height, int factor, int x, int y,
                          int w, int h, uint32_t border), {
    corvanePage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, factor,
                     x, y, w, h, border);
});
EM_JS(int, CorvaneTakeKey, (char* code, int size), {
    var key = corvanePage.takeKey();
    if (key === null) return -1;
    stringToUTF8(key.code, code, size);
    return key.modifiers;
});
EM_JS(int, CorvaneTakeResize, (), { return corvanePage.takeResize() ? 1 : 0; });
// The C++ caller is suspended until the promise settles, which needs a build with Emscripten's
// async support.
EM_ASYNC_JS(void, CorvaneWait, (int milliseconds), { await corvanePage.wait(milliseconds); });
EM_JS(void, CorvaneTone, (double delay, double frequency, double duration), {
    corvanePage.tone(delay, frequency, duration);
});
EM_JS(void, CorvaneDropTones, (double delay), { corvanePage.dropTones(delay); });
EM_JS(void, CorvaneEnded, (int status), { corvanePage.ended(status); });
// clang-format on

namespace corvane::platform::web {

std::string ScaleNameOfPage() {
    // stringToUTF8 cuts longer names to 15 bytes and the terminating zero.
    char name[16];
    CorvaneScaleName(name, sizeof name);
    return name;
}

PageRoom RoomOnPage() {
    return PageRoom{CorvaneRoomWidth(), CorvaneRoomHeight()};
}

void ShowOnPage(const uint8_t* rgba, int width, int height, int factor, const PixelRect& place,
                uint32_t border) {
    CorvaneShow(rgba, width, height, factor, place.x, place.y, place.w, place.h, border);
}

bool TakeKeyFromPage(std::string& code, int& modifierBits) {
    char name[32];
    int bits = CorvaneTakeKey(name, sizeof name);
    // With no key waiting the buffer was not filled, so it must not be read; both outputs keep
    // their old values.
    if (bits < 0) return false;
    code = name;
    modifierBits = bits;
    return true;
}

bool TakeResizeFromPage() {
    return CorvaneTakeResize() != 0;
}

void WaitForPage(int milliseconds) {
    CorvaneWait(milliseconds);
}

void ToneOnPage(double delay, double frequency, double duration) {
    CorvaneTone(delay, frequency, duration);
}

void DropTonesOnPage(double delay) {
    CorvaneDropTones(delay);
}

void EndOnPage(int status) {
    CorvaneEnded(status);
}

}  // namespace corvane::platform::web
