// The interface through which the machine model reaches the world: wall clock, keyboard,
// sleeping, presenting the picture and sounding tones. Implemented by the headless, window and
// terminal front ends; main picks one and hands it to Platform.
#pragma once

#include <optional>

namespace corvane::platform {

class KeyBuffer;
class Platform;
struct Tone;

// The terminal a front end lends to a program: its descriptors for reading and writing.
struct TerminalLoan {
    int input = -1;
    int output = -1;
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Called once by the Platform constructor: the model this front end shows (text cells,
    // pixels, palette) and, for the headless one, writes snapshots of.
    virtual void Attach(Platform& platform) = 0;

    // Called by the Platform destructor: the model is going away. A front end that needs
    // something of it in Finish (the last screen) takes it now and forgets the model.
    virtual void Detach() {}

    // Local wall-clock time in seconds since 1970-01-01 00:00:00 local time (fractions
    // allowed). Called on every clock reading of a program (TIME$, DATE$, TIMER). The headless
    // front end returns its virtual clock and advances it by a small fixed step per call.
    virtual double LocalSeconds() = 0;

    // Monotonic seconds since the front end started; used for tone and wait pacing. Does not
    // count as a clock reading (the headless front end returns the virtual clock unchanged).
    virtual double Seconds() = 0;

    // Moves keys that have arrived into `keys`. Called on every keyboard poll and repeatedly
    // while the model waits for a key. A front end may present a due frame here, and may block
    // for about a millisecond when no key is waiting and no PictureChanged() came since the
    // previous call (so idle polling loops cost little). The headless front end advances its
    // virtual clock by a small fixed step, runs its script, and throws ProgramEnd{3} when the
    // script is exhausted and the program polls again.
    virtual void PumpKeys(KeyBuffer& keys) = 0;
    // The same while a program started by the command interpreter runs, which polls for
    // Ctrl-C: the model is busy, not waiting for input. The headless front end delivers its
    // keys but neither counts the poll as idle nor moves its clock, so a snapshot waits
    // until the program has ended, however long it takes on the host.
    virtual void PumpKeysWhileBusy(KeyBuffer& keys) { PumpKeys(keys); }

    // Sleeps `seconds` (clamped at 0). With `untilKey`, returns earlier as soon as a key has
    // arrived (the caller then pumps it). Used by timed waits, waits for a key and the tone
    // queue. The headless front end advances its virtual clock instead of sleeping.
    virtual void Sleep(double seconds, bool untilKey) = 0;

    // The picture changed (a text cell, the cursor, the palette or pixels). Called on every
    // change, so it must be cheap: a window front end notes it and presents when a frame is
    // due (at the display's rate, at least every 20 ms while changes keep coming).
    virtual void PictureChanged() = 0;

    // A paced animation (AnimationPace) has its next unit due at `seconds` (Seconds()
    // scale). A front end on a real clock may let the animation's keyboard polls wait until
    // then instead of spinning or waking every millisecond. The headless front end ignores
    // it: its virtual clock moves as before.
    virtual void AnimationUnitDue(double /*seconds*/) {}

    // Show the current picture now. The model calls it before it blocks (waiting for a key,
    // a timed wait, a tone queue wait) so the user sees what the program drew.
    virtual void Present() = 0;

    // A tone was queued: it starts at tone.start (Seconds() scale) and lasts tone.duration.
    // Tones never overlap; gaps between them are silence.
    virtual void ToneQueued(const Tone& tone) = 0;

    // The queued tones that have not started by Seconds() are dropped; the one sounding may
    // end. Called when a program ends and the next begins, so none hears the other's tones.
    virtual void DropQueuedTones() {}

    // The program has ended with `status` (its own end, or ProgramEnd thrown by the front
    // end). The front end finishes its work (the headless one carries out the script steps
    // that remain on the final screen) and returns the process exit status.
    virtual int Finish(int status) = 0;

    // True when LocalSeconds() is not the host's clock (headless); the command interpreter
    // then refuses to set the system clock instead of changing the real one.
    virtual bool VirtualClock() const { return false; }

    // True when the last text screen stays on the console after the program ends (the
    // terminal front end prints it there), so a failure message shown on the screen needs
    // no second copy on standard error.
    virtual bool KeepsLastScreen() const { return false; }

    // A front end shown on a real terminal can lend it to a program that the command
    // interpreter starts (the terminal front end): LendTerminal leaves the screen as it was
    // before corvane started, with the terminal's own modes, and returns the terminal;
    // ReclaimTerminal takes it back once the program has ended and draws the picture anew.
    // The default lends nothing (programs then run with their output captured).
    virtual std::optional<TerminalLoan> LendTerminal() { return std::nullopt; }
    virtual void ReclaimTerminal() {}

    // True when a program the interpreter starts sees no terminal and the user sees none
    // either (the window): the interpreter then says so when a program fails.
    virtual bool ProgramsSeeNoTerminal() const { return false; }
};

}  // namespace corvane::platform
