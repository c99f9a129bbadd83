#include "corvane/platform/utf8_text.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(Utf8TextTest, MapsToCodePage437) {
    struct Case {
        const char* utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"abc 123", "abc 123"},
        {"a\nb\tc", "a\nb\tc"},                    // control characters pass
        {"\xE2\x95\x90\xE2\x96\x92", "\xCD\xB1"},  // ═ 205, ▒ 177
        {"\xC3\xA9t\xC3\xA9", "\x82t\x82"},        // é is 130
        {"\xE2\x82\xAC", "?"},                     // the euro sign has no place
        {"\x80\x80x", "??x"},                      // stray continuation bytes
        {"\xE2\x95", "?"},                         // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace corvane::platform
