/*
 * Plays a prepared script to a program through the calls its loop makes, chiefly PumpKeys and
 * Sleep. Both move the virtual clock and then handle what has come due; the builder methods only
 * queue input and return the object for chaining. Keys come from timed entries, from entries tied
 * to a poll number, and from steps, which advance only while the key buffer is empty. The script's
 * steps thus go forward as the program reads its keys.
 */
#include "corvane/testing/scripted_front_end.h"

#include <algorithm>
#include <utility>

#include "corvane/platform/key_input.h"

namespace corvane::testing {

ScriptedFrontEnd::ScriptedFrontEnd(Pace pace, platform::CivilTime start)
    : localBase(platform::FromCivilTime(start)), pace_(pace) {}

ScriptedFrontEnd& ScriptedFrontEnd::KeyAt(double at, std::string key) {
    timed_.push_back({at, std::move(key), nullptr});
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::At(double at, std::function<void()> action) {
    timed_.push_back({at, "", std::move(action)});
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::KeyAtPoll(int poll, std::string key) {
    keysAtPoll_.emplace(poll, std::move(key));
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::Keys(std::vector<std::string> keys) {
    steps_.push_back({std::move(keys), 0, nullptr});
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::Type(const std::string& text) {
    for (char c : text) Key(std::string(1, c));
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::EmptyPolls(int count) {
    for (int i = 0; i < count; ++i) steps_.push_back({});
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::Wait(double seconds) {
    steps_.push_back({{}, seconds, nullptr});
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::Check(std::function<void()> check) {
    steps_.push_back({{}, 0, std::move(check)});
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::EndWhenStepsRunOut(int sparePolls) {
    sparePolls_ = sparePolls;
    return *this;
}

double ScriptedFrontEnd::LocalSeconds() {
    ++clockReadings;
    now += pace_.perReading;
    return localBase + now;
}

void ScriptedFrontEnd::PumpKeys(platform::KeyBuffer& keys) {
    ++polls;
    now += pace_.perPoll;
    if (polls > pollLimit) throw RunawayRun{"the program kept polling"};
    if (now > timeLimit) throw RunawayRun{"the run went past its time limit"};
    // Timed and numbered keys enter the buffer before TakeStep looks at it, so a key arriving in
    // this poll holds the next step back.
    RunDue(&keys);
    auto [first, last] = keysAtPoll_.equal_range(polls);
    for (auto it = first; it != last; ++it) keys.Push(it->second);
    if (onPoll) onPoll(polls);
    TakeStep(keys);
}

void ScriptedFrontEnd::Sleep(double seconds, bool untilKey) {
    if (beforeSleep) beforeSleep(seconds);
    double startedAt = now;
    ++sleeps;
    sleepSeconds.push_back(seconds);
    double end = now + std::max(seconds, 0.0);
    // The sleep is cut at the next timed entry, key or action: 10 s from 0 with a key at 2 ends at
    // 2. The max with now keeps an overdue entry from turning the clock back.
    if (untilKey) end = std::min(end, std::max(NextTimed(), now));
    now = end;
    RunDue(nullptr);
    if (afterSleep) afterSleep(startedAt, untilKey);
}

// Input whose moment has come, in the order it was scheduled. Without `keys` (at the end of a
// sleep) only the actions run; keys wait for the next poll.
void ScriptedFrontEnd::RunDue(platform::KeyBuffer* keys) {
    for (std::size_t i = 0; i < timed_.size();) {
        if (timed_[i].at > now || (keys == nullptr && !timed_[i].action)) {
            ++i;
            continue;
        }
        // The entry leaves the list before its action runs, so it runs once and the action may
        // schedule more input. The index stays, as the next entry has moved into this place.
        Timed due = std::move(timed_[i]);
        timed_.erase(timed_.begin() + static_cast<std::ptrdiff_t>(i));
        if (due.action) {
            due.action();
        } else {
            keys->Push(due.key);
        }
    }
}

double ScriptedFrontEnd::NextTimed() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Timed& t : timed_) next = std::min(next, t.at);
    return next;
}

void ScriptedFrontEnd::TakeStep(platform::KeyBuffer& keys) {
    if (!keys.Empty()) return;
    if (waitUntil_ > now) {
        now += 0.05;
        return;
    }
    if (steps_.empty()) {
        // With sparePolls_ at 2, two empty polls pass and the third throws; -1 turns this off.
        if (sparePolls_ >= 0 && ++emptyPolls_ > sparePolls_) throw OutOfSteps{};
        return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.check) {
        step.check();
        ++checksRun;
    }
    if (step.seconds > 0) waitUntil_ = now + step.seconds;
    for (std::string& key : step.keys) keys.Push(std::move(key));
}

}  // namespace corvane::testing
