/*
 * Decides when the clock chimes, builds the music of each quarter and passes it to the player
 * piece by piece. ChimeFor pairs the pieces with a negative count of ticks to hold back, Add
 * measures a piece by parsing it, and Feed, called on each pass of the clock, plays what fits.
 */
#include "corvane/clock_calendar/clock_chime.h"

#include <algorithm>

namespace corvane::clock_calendar {

using corvane::platform::MusicState;
using corvane::platform::ParseMusic;

// These are the minutes on either side of each quarter, such as 14 and 16 around 15. The clock
// disarms when it chimes, so a quarter sounds once, and a clock started during minute 15 first
// chimes at 30.
bool ArmsChime(int minute) {
    switch (minute) {
        case 1:
        case 14:
        case 16:
        case 29:
        case 31:
        case 44:
        case 46:
        case 59:
            return true;
        default:
            return false;
    }
}

bool ChimesAt(int minute) {
    return minute == 0 || minute == 15 || minute == 30 || minute == 45;
}

Chime ChimeFor(int minute, int hour) {
    Chime chime;
    if (minute == 15) {
        chime.music = {kPhraseA};
        chime.tickCounter = -2;
    } else if (minute == 30) {
        chime.music = {kPhraseA, kPhraseB};
        chime.tickCounter = -5;
    } else if (minute == 45) {
        chime.music = {kPhraseA, kPhraseB, kPhraseA};
        chime.tickCounter = -7;
    } else if (minute == 0) {
        // Hours after noon are not reduced: hour 15 strikes 15 times. At hour 3 the counter
        // becomes -(3 + 9) = -12.
        int strikes = hour == 0 ? 12 : hour;
        chime.music = {kPhraseA, kPhraseB, kPhraseA, kPhraseB, kChimePause};
        for (int i = 0; i < strikes; ++i) chime.music.push_back(kHourStrike);
        chime.tickCounter = -(strikes + 9);
    }
    return chime;
}

void ChimeQueue::Add(const std::vector<std::string>& music) {
    for (const std::string& piece : music) {
        MusicState scratch;  // the number of notes does not depend on the settings
        int notes = static_cast<int>(ParseMusic(piece, scratch).size());
        // Capped at the queue limit, since a piece with more notes than that could never pass the
        // room test in Feed and would block the rest.
        waiting_.push_back(Piece{piece, std::min(notes, MusicPlayer::BackgroundQueueLimit)});
    }
}

void ChimeQueue::Feed(MusicPlayer& player) {
    // A front piece that does not fit holds back shorter ones behind it, which keeps the music in
    // order.
    while (!waiting_.empty() && waiting_.front().notes <= player.BackgroundRoom()) {
        player.Play(waiting_.front().music);
        waiting_.pop_front();
    }
}

}  // namespace corvane::clock_calendar
