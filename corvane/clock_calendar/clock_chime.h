// The clock's quarter-hour chime: which minutes arm it and which sound it, the phrases and
// hour strikes of each quarter with the ticks they hold back, and the hand-over of the
// music to the player in pieces that fit its background queue, so the clock never stalls.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "corvane/platform/music_player.h"

namespace corvane::clock_calendar {

using corvane::platform::MusicPlayer;

inline constexpr const char* kPhraseA = "MbMLP14O4EO4CDO3G";
inline constexpr const char* kPhraseB = "MbMLP14O3GO4DEC";
inline constexpr const char* kChimePause = "mbP2";
inline constexpr const char* kHourStrike = "MBO3CN0";

bool ArmsChime(int minute);  // 1, 14, 16, 29, 31, 44, 46, 59
bool ChimesAt(int minute);   // 0, 15, 30, 45

struct Chime {
    std::vector<std::string> music;  // played in this order
    int tickCounter = 0;             // the held-back ticks, negative
};

// The chime of a quarter minute (0, 15, 30, 45) at `hour` (0-23; hour 0 strikes 12).
Chime ChimeFor(int minute, int hour);

// Music strings waiting to be played in the background. Each is handed to the player only
// when its background queue has room for all of the string's notes, so playing never waits.
class ChimeQueue {
  public:
    void Add(const std::vector<std::string>& music);
    void Feed(MusicPlayer& player);  // hands over what fits now, in order
    bool Empty() const { return waiting_.empty(); }

  private:
    struct Piece {
        std::string music;
        int notes;
    };
    std::deque<Piece> waiting_;
};

}  // namespace corvane::clock_calendar
