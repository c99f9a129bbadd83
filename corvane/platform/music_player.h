// The loudspeaker of the machine model: SOUND tones in clock ticks and PLAY strings of the
// music macro language, queued one behind the other in time. The front end is told of each
// queued tone and plays it; in foreground mode the program waits for the queue as the PC did.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

namespace corvane::platform {

class FrontEnd;

// One tone on the time line of FrontEnd::Seconds().
struct Tone {
    double start;     // seconds
    float frequency;  // Hz
    double duration;  // seconds
};

// One event of a parsed music string: a note sounds for `sounding` seconds of its `length`;
// the rest of the length is silence. A rest (P, N0) has frequency 0. `background` is the
// mode (MB/MF) in force where the event stands in the string.
struct MusicEvent {
    float frequency;
    double sounding;
    double length;
    bool background = false;
};

// The settings a music string changes; they persist from one string to the next.
struct MusicState {
    int octave = 4;                   // O0-O6
    int noteLength = 4;               // L1-L64: 1/n of a whole note
    int tempo = 120;                  // T32-T255: quarter notes per minute
    double articulation = 7.0 / 8.0;  // MN 7/8, ML 1, MS 3/4
    bool background = false;          // MB / MF
};

// Frequency of note number 1-84 (N command): 12 notes per octave, octave 0 starts at note 1,
// note 46 (the A of octave 3) is 440 Hz.
float NoteFrequency(int noteNumber);

// Parses a music string, updating `state`. Letters in either case; blanks are ignored.
// Throws RuntimeFailure("Illegal function call") on a malformed string.
std::vector<MusicEvent> ParseMusic(std::string_view music, MusicState& state);

class MusicPlayer {
  public:
    static constexpr int BackgroundQueueLimit = 32;  // notes waiting in background mode

    explicit MusicPlayer(FrontEnd& frontEnd);

    // SOUND frequency, ticks (1/18.2 s each, fractions allowed). In foreground mode the tone
    // first waits for the tone before it to end, then starts and the program goes on; so a run
    // of inaudible 25000 Hz tones paces a loop. In background mode it is only queued.
    void Sound(float frequency, float ticks);

    // PLAY music string. Foreground notes: returns when they have been played. Background
    // notes: queued behind those still sounding, the program goes on. An MB or MF inside the
    // string takes effect from there on.
    void Play(std::string_view music);

    const MusicState& State() const { return state_; }

    // Back to the initial state (default tempo, octave, length, articulation, foreground
    // mode) with an empty queue: a tone sounding now may end, the tones behind it and a rest
    // in progress are dropped. Each program the shell runs starts and ends with this.
    void Reset();

    // Notes and rests that background mode can queue now without waiting for room (0 to
    // BackgroundQueueLimit); a program that must not stall hands its strings over as room
    // appears.
    int BackgroundRoom();

  private:
    void Queue(const MusicEvent& event);
    void WaitUntil(double seconds);
    void WaitForBackgroundRoom();
    void DropEnded();

    // A queued event on the time line: it sounds from `start` to `soundEnd` and lasts to `end`.
    struct Pending {
        double start;
        double soundEnd;
        double end;
    };

    FrontEnd& frontEnd_;
    MusicState state_;
    double queueEnd_ = 0.0;
    std::deque<Pending> pending_;  // events not yet over, for the background limit and Reset
};

}  // namespace corvane::platform
