/*
 * Turns music strings and single tones into timed events queued against the front end's clock.
 * ParseMusic reads a string into events, using a state of tempo, octave and the like that carries
 * over between calls. Queue then gives each event its start time and hands the audible ones to the
 * front end. queueEnd_ and pending_ describe the same queue, so Queue and Reset update both.
 * Waiting is done by sleeping in the front end until a time on that clock.
 */
#include "corvane/platform/music_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "corvane/platform/front_end.h"
#include "corvane/platform/program_end.h"
#include "corvane/platform/system_clock.h"

namespace corvane::platform {

namespace {

[[noreturn]] void IllegalCall() {
    throw RuntimeFailure("Illegal function call");
}

// Reads the music string one command at a time.
class MusicReader {
  public:
    explicit MusicReader(std::string_view text) : text_(text) {}

    // The next command letter (upper case), or 0 at the end. Blanks and ';' are skipped.
    char NextCommand() {
        SkipBlanks();
        if (pos_ >= text_.size()) return 0;
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
    }

    // An optional number; `fallback` when none follows.
    int Number(int fallback) {
        SkipBlanks();
        if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            return fallback;
        }
        long value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            // The cap keeps a long run of digits from overflowing, and 100000 is still above every
            // limit checked here, so such a number is refused.
            value = std::min(value * 10 + (text_[pos_++] - '0'), 100000L);
        }
        return static_cast<int>(value);
    }

    // A required number within [low, high].
    int NumberIn(int low, int high) {
        // A missing number becomes -1, which is below every `low` passed in here, so it is refused
        // like one out of range.
        int value = Number(-1);
        if (value < low || value > high) IllegalCall();
        return value;
    }

    bool Take(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    int Dots() {
        int dots = 0;
        while (Take('.')) ++dots;
        return dots;
    }

  private:
    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Seconds of a note of 1/`length` of a whole note, each dot adding half again.
double NoteSeconds(const MusicState& state, int length, int dots) {
    // The tempo counts quarter notes per minute: at tempo 120 a length of 4 lasts 60 / 120 * 4 / 4
    // = 0.5 seconds, and 0.75 with one dot.
    double seconds = 60.0 / state.tempo * 4.0 / length;
    return seconds * std::pow(1.5, dots);
}

MusicEvent Note(const MusicState& state, int noteNumber, int length, int dots) {
    double seconds = NoteSeconds(state, length, dots);
    // Note 0 is a rest: it takes its full time but has no frequency and no sounding part.
    if (noteNumber == 0) return MusicEvent{0.0f, 0.0, seconds, state.background};
    return MusicEvent{NoteFrequency(noteNumber), seconds * state.articulation, seconds,
                      state.background};
}

int Semitone(char letter) {
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // There is no range check; ParseMusic passes only the letters A to G.
    return semitones[letter - 'A'];
}

MusicEvent LetterNote(MusicReader& reader, MusicState& state, char letter) {
    // Notes count from 1 at C of octave 0, so A in octave 3 is 3 * 12 + 9 + 1 = 46, the 440 Hz
    // note of NoteFrequency.
    int note = state.octave * 12 + Semitone(letter) + 1;
    if (reader.Take('#') || reader.Take('+')) {
        ++note;
    } else if (reader.Take('-')) {
        --note;
    }
    int length = reader.Number(state.noteLength);
    if (length < 1 || length > 64) IllegalCall();
    int dots = reader.Dots();
    // Without the clamp, C- in octave 0 would become note 0, a rest, and B# in octave 6 would
    // become 85, past the top note.
    return Note(state, std::clamp(note, 1, 84), length, dots);
}

void SetArticulation(MusicReader& reader, MusicState& state) {
    switch (reader.NextCommand()) {
        case 'N':
            state.articulation = 7.0 / 8.0;
            break;
        case 'L':
            state.articulation = 1.0;
            break;
        case 'S':
            state.articulation = 3.0 / 4.0;
            break;
        case 'B':
            state.background = true;
            break;
        case 'F':
            state.background = false;
            break;
        default:
            // A string that ends right after M also lands here, because NextCommand then returns
            // 0.
            IllegalCall();
    }
}

}  // namespace

float NoteFrequency(int noteNumber) {
    return static_cast<float>(440.0 * std::pow(2.0, (noteNumber - 46) / 12.0));
}

// Changes `state` as it reads, so settings made before a faulty command stay in force even though
// the events are lost with the exception.
std::vector<MusicEvent> ParseMusic(std::string_view music, MusicState& state) {
    std::vector<MusicEvent> events;
    MusicReader reader(music);
    for (char c = reader.NextCommand(); c != 0; c = reader.NextCommand()) {
        if (c >= 'A' && c <= 'G') {
            events.push_back(LetterNote(reader, state, c));
        } else if (c == 'N') {
            int note = reader.NumberIn(0, 84);
            events.push_back(Note(state, note, state.noteLength, reader.Dots()));
        } else if (c == 'P') {
            int length = reader.NumberIn(1, 64);
            events.push_back(Note(state, 0, length, reader.Dots()));
        } else if (c == 'O') {
            state.octave = reader.NumberIn(0, 6);
        } else if (c == '<') {
            state.octave = std::max(0, state.octave - 1);
        } else if (c == '>') {
            state.octave = std::min(6, state.octave + 1);
        } else if (c == 'L') {
            state.noteLength = reader.NumberIn(1, 64);
        } else if (c == 'T') {
            state.tempo = reader.NumberIn(32, 255);
        } else if (c == 'M') {
            SetArticulation(reader, state);
        } else {
            IllegalCall();
        }
    }
    return events;
}

MusicPlayer::MusicPlayer(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

void MusicPlayer::Sound(float frequency, float ticks) {
    if (frequency < 37.0f || frequency > 32767.0f || ticks < 0.0f || ticks > 65535.0f) {
        IllegalCall();
    }
    if (ticks == 0.0f) return;
    double seconds = ticks / TicksPerSecond;
    if (state_.background) {
        WaitForBackgroundRoom();
    } else {
        // The wait is for earlier sound, not for this tone: four foreground calls of 5 ticks on an
        // empty queue return after three tones, about 0.82 seconds.
        WaitUntil(queueEnd_);
    }
    Queue(MusicEvent{frequency, seconds, seconds, state_.background});
}

void MusicPlayer::Play(std::string_view music) {
    // The whole string is parsed before anything is queued, so a faulty one plays no notes at all.
    std::vector<MusicEvent> events = ParseMusic(music, state_);
    double foregroundEnd = -1.0;
    for (const MusicEvent& event : events) {
        if (event.background) WaitForBackgroundRoom();
        Queue(event);
        if (!event.background) foregroundEnd = queueEnd_;
    }
    // Waits for the last foreground note only; background notes queued after it play on once the
    // call has returned.
    if (foregroundEnd >= 0.0) WaitUntil(foregroundEnd);
}

void MusicPlayer::Queue(const MusicEvent& event) {
    // Events follow each other without a gap while the queue is busy; after a pause queueEnd_ lies
    // in the past and the event starts now.
    double start = std::max(frontEnd_.Seconds(), queueEnd_);
    if (event.frequency > 0.0f && event.sounding > 0.0) {
        frontEnd_.ToneQueued(Tone{start, event.frequency, event.sounding});
    }
    queueEnd_ = start + event.length;
    // A rest gets a soundEnd equal to its start, so Reset does not take it for a sounding note.
    double soundEnd = event.frequency > 0.0f ? start + event.sounding : start;
    pending_.push_back(Pending{start, soundEnd, queueEnd_});
}

void MusicPlayer::Reset() {
    state_ = MusicState{};
    // Ended events must go first, since the check below looks only at the front of the queue.
    DropEnded();
    double now = frontEnd_.Seconds();
    bool sounding =
        !pending_.empty() && pending_.front().start <= now && now < pending_.front().soundEnd;
    pending_.resize(sounding ? 1 : 0);
    queueEnd_ = sounding ? pending_.front().soundEnd : 0.0;
    // The sounding note keeps its audible part but loses the silence after it, so new music can
    // start as soon as it stops.
    if (sounding) pending_.front().end = queueEnd_;
    frontEnd_.DropQueuedTones();
}

void MusicPlayer::WaitUntil(double seconds) {
    for (;;) {
        // The time left is measured again after each sleep, so a sleep that returns early does not
        // shorten the wait.
        double left = seconds - frontEnd_.Seconds();
        if (left <= 0.0) break;
        frontEnd_.Present();
        frontEnd_.Sleep(left, false);
    }
    DropEnded();
}

void MusicPlayer::WaitForBackgroundRoom() {
    DropEnded();
    while (static_cast<int>(pending_.size()) >= BackgroundQueueLimit) {
        // WaitUntil drops the ended event, which is what lets this loop finish.
        WaitUntil(pending_.front().end);
    }
}

int MusicPlayer::BackgroundRoom() {
    DropEnded();
    int waiting = static_cast<int>(pending_.size());
    // Play queues foreground notes without checking the limit, so more than the limit may be
    // waiting; the room is then 0, not negative.
    return waiting >= BackgroundQueueLimit ? 0 : BackgroundQueueLimit - waiting;
}

void MusicPlayer::DropEnded() {
    // No event starts before the previous one ends, so the search can stop at the first that is
    // still running.
    double now = frontEnd_.Seconds();
    while (!pending_.empty() && pending_.front().end <= now) pending_.pop_front();
}

}  // namespace corvane::platform
