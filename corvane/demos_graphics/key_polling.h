// Reading keys the way the text-mode demonstrations do: polling the keyboard until one key
// has been read. Each poll lets the front end rest briefly when nothing has changed, so a
// program that waits this way costs little, and keys typed ahead are taken one per call.
#pragma once

#include <string>

#include "corvane/platform/key_input.h"

namespace corvane::demos_graphics {

using corvane::platform::KeyInput;
namespace key = corvane::platform::key;

inline std::string PollForKey(KeyInput& keys) {
    for (;;) {
        std::string keyText = keys.Poll();
        if (!keyText.empty()) return keyText;
    }
}

inline bool IsEscape(const std::string& keyText) {
    return keyText == std::string(1, key::Escape);
}

}  // namespace corvane::demos_graphics
