// The real-time clock of the machine model: date and time texts, the seconds-since-midnight
// counter that advances once per clock tick (1/18.2 s), and the timed wait (SLEEP n).
#pragma once

#include <string>

namespace corvane::platform {

class FrontEnd;
class KeyInput;

constexpr double TicksPerSecond = 18.2;

// Calendar fields of a local time given as seconds since 1970-01-01 00:00:00 local time.
struct CivilTime {
    int year, month, day, hour, minute, second;
};
CivilTime ToCivilTime(double localSeconds);
double FromCivilTime(const CivilTime& t);  // the inverse, whole seconds

class SystemClock {
  public:
    SystemClock(FrontEnd& frontEnd, KeyInput& keys);

    std::string Date();  // "mm-dd-yyyy"
    std::string Time();  // "hh:mm:ss", 24-hour
    float Timer();       // seconds since midnight, a whole number of ticks

    // Waits `seconds` whole seconds (rounded half-even) or until a key arrives during the
    // wait, whichever comes first. Keys already waiting do not end it; the key that ends it
    // stays unread. Zero or less waits for a key only.
    void TimedWait(float seconds);

    // Lets `seconds` pass (0 or less: none) without reading keys: keys typed meanwhile stay
    // waiting. A window shows a due frame meanwhile; headless runs pass virtual time.
    void Pause(double seconds);

    // A counting loop that only passes time (an empty count from 1 to `counts`) lasts
    // counts x 25 microseconds on every machine: 1000 counts are 25 ms. Keys typed meanwhile
    // stay waiting for the next read.
    static constexpr double SecondsPerCount = 25e-6;
    void CountingDelay(double counts);

  private:
    FrontEnd& frontEnd_;
    KeyInput& keys_;
};

}  // namespace corvane::platform
