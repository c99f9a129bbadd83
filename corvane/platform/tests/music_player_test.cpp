#include "corvane/platform/music_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "corvane/platform/program_end.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

constexpr double Quarter = 0.5;  // seconds of a quarter note at T120

TEST(MusicParseTest, DefaultsAreTempo120QuarterNotesOctave4Normal) {
    MusicState state;
    std::vector<MusicEvent> events = ParseMusic("CDE", state);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NEAR(events[0].frequency, 523.25f, 0.01f);  // C of octave 4
    EXPECT_NEAR(events[1].frequency, 587.33f, 0.01f);
    EXPECT_NEAR(events[2].frequency, 659.26f, 0.01f);
    EXPECT_DOUBLE_EQ(events[0].length, Quarter);
    // A normal note sounds for 7/8 of its length, here 0.4375 s of 0.5 s, and is silent for the
    // rest.
    EXPECT_DOUBLE_EQ(events[0].sounding, Quarter * 7 / 8);
}

TEST(MusicParseTest, StringBecomesTheExpectedToneList) {
    MusicState state;
    std::vector<MusicEvent> events =
        ParseMusic("t240 o3 l8 a ms b16. p4 ml n46 >c# <d- n0 mn e2", state);
    struct Expected {
        float frequency;
        double sounding;
        double length;
    };
    // The dotted sixteenth b16. lasts 0.0625 * 1.5 = 0.09375 s, and staccato sounds 3/4 of that.
    // Note numbers start at 1 for C of octave 0, so n46 is 45 = 3 * 12 + 9 semitones up: the A of
    // octave 3, the same 440 Hz as the first note.
    const double eighth = 0.125;  // at T240 a quarter lasts 0.25 s
    const Expected expected[] = {
        {440.0f, eighth * 7 / 8, eighth},                       // a, normal
        {493.88f, eighth / 2 * 1.5 * 3 / 4, eighth / 2 * 1.5},  // b16. staccato
        {0.0f, 0.0, 0.25},                                      // p4 rest
        {440.0f, eighth, eighth},                               // n46 legato
        {554.37f, eighth, eighth},                              // >c#: octave 4
        {277.18f, eighth, eighth},                              // <d-: d flat of octave 3
        {0.0f, 0.0, eighth},                                    // n0 rest
        {329.63f, 0.5 * 7 / 8, 0.5},                            // e2 normal again
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_NEAR(events[i].frequency, expected[i].frequency, 0.01f) << i;
        EXPECT_NEAR(events[i].sounding, expected[i].sounding, 1e-9) << i;
        EXPECT_NEAR(events[i].length, expected[i].length, 1e-9) << i;
    }
    // The > and the < cancel out, so the state ends in the octave set by o3.
    EXPECT_EQ(state.octave, 3);
    EXPECT_EQ(state.tempo, 240);
}

TEST(MusicParseTest, SharpPlusAndNextFlatAreTheSameNote) {
    MusicState state;
    std::vector<MusicEvent> events = ParseMusic("C# C+ D-", state);
    EXPECT_EQ(events[0].frequency, events[1].frequency);
    EXPECT_EQ(events[1].frequency, events[2].frequency);
}

TEST(MusicParseTest, StringsOfTheProgramsParseIntoBackgroundEvents) {
    struct Case {
        const char* music;
        std::size_t events;
    };
    // Only notes and rests count as events; mode, octave and length settings give none. The first
    // string has P14, E, C, D and G, so five, and the scale has 7 + 1 + 7 = 15.
    const Case cases[] = {{"MbMLP14O4EO4CDO3G", 5},
                          {"MbMLP14O3GO4DEC", 5},
                          {"mbP2", 1},
                          {"MBO3CN0", 2},
                          {"mbl55cdefgab>c<bagfedc", 15}};
    for (const Case& c : cases) {
        MusicState state;
        std::vector<MusicEvent> events = ParseMusic(c.music, state);
        EXPECT_EQ(events.size(), c.events) << c.music;
        for (const MusicEvent& e : events) EXPECT_TRUE(e.background) << c.music;
    }
    MusicState state;
    std::vector<MusicEvent> scale = ParseMusic("mbl55cdefgab>c<bagfedc", state);
    EXPECT_NEAR(scale[0].length, 0.5 * 4 / 55, 1e-9);
    EXPECT_NEAR(scale[7].frequency, 2 * scale[0].frequency, 0.01);  // >c is an octave up
    EXPECT_EQ(state.octave, 4);
}

TEST(MusicParseTest, MalformedStringsAreFailures) {
    // Z is no command and MX no mode, P lacks its length, and the others carry a number that is
    // refused.
    const char* bad[] = {"Z", "O9", "L0", "T20", "MX", "N85", "P", "C65"};
    for (const char* music : bad) {
        MusicState state;
        EXPECT_THROW(ParseMusic(music, state), RuntimeFailure) << music;
    }
}

TEST(MusicPlayerTest, ToneWaitsForThePreviousOneSoInaudibleTonesPaceALoop) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    for (int pass = 0; pass < 10; ++pass) music.Sound(25000, 5);
    const double tone = 5 / 18.2;
    ASSERT_EQ(frontEnd.tones.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(frontEnd.tones[i].start, i * tone, 1e-9);
        EXPECT_NEAR(frontEnd.tones[i].duration, tone, 1e-9);
        EXPECT_EQ(frontEnd.tones[i].frequency, 25000.0f);
    }
    // The tenth call returned once the ninth tone had ended.
    EXPECT_NEAR(frontEnd.now, 9 * tone, 1e-9);
}

TEST(MusicPlayerTest, ForegroundPlayReturnsWhenTheNotesHaveEnded) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    music.Play("L4 C P4 D");
    ASSERT_EQ(frontEnd.tones.size(), 2u);  // the pause is silence
    EXPECT_NEAR(frontEnd.tones[1].start, 2 * Quarter, 1e-9);
    EXPECT_NEAR(frontEnd.now, 3 * Quarter, 1e-9);
}

TEST(MusicPlayerTest, BackgroundModePersistsAcrossStringsAndTones) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    music.Play("MB C D");
    EXPECT_DOUBLE_EQ(frontEnd.now, 0.0);
    music.Play("E");
    music.Sound(440, 18.2);
    EXPECT_DOUBLE_EQ(frontEnd.now, 0.0);  // nothing waited
    ASSERT_EQ(frontEnd.tones.size(), 4u);
    EXPECT_NEAR(frontEnd.tones[3].start, 3 * Quarter, 1e-9);
    music.Play("mf");
    music.Sound(440, 1);
    EXPECT_NEAR(frontEnd.now, 3 * Quarter + 1.0, 1e-6);  // waited for the queue
}

TEST(MusicPlayerTest, ModeLettersTakeEffectWhereTheyStand) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    music.Play("C D MB E");  // waits for C and D, E sounds on
    EXPECT_NEAR(frontEnd.now, 2 * Quarter, 1e-9);
    EXPECT_TRUE(music.State().background);
    music.Play("C MF D");  // C queued behind E, then D played in the foreground
    EXPECT_NEAR(frontEnd.now, 5 * Quarter, 1e-9);
    EXPECT_FALSE(music.State().background);
}

TEST(MusicPlayerTest, BackgroundQueueHoldsAtMost32Notes) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    music.Play("MB");
    for (int i = 0; i < 40; ++i) music.Play("C");
    // The 33rd note had to wait for the first to end, and so on.
    EXPECT_NEAR(frontEnd.now, 8 * Quarter, 1e-9);
}

TEST(MusicPlayerTest, BackgroundRoomCountsThePlacesLeftAndGrowsAsNotesEnd) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    EXPECT_EQ(music.BackgroundRoom(), 32);
    music.Play("MB CDE P4");  // three notes and a rest
    EXPECT_EQ(music.BackgroundRoom(), 28);
    for (int i = 0; i < 28; ++i) music.Play("C");
    EXPECT_EQ(music.BackgroundRoom(), 0);
    EXPECT_DOUBLE_EQ(frontEnd.now, 0.0);  // nothing waited so far
    frontEnd.now = 2.5 * Quarter;         // C and D have ended, E is sounding
    EXPECT_EQ(music.BackgroundRoom(), 2);
}

TEST(MusicPlayerTest, ResetRestoresEveryDefaultSetting) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    music.Play("T255 O2 L64 ML MB C");
    music.Reset();
    const MusicState fresh;
    EXPECT_EQ(music.State().tempo, fresh.tempo);
    EXPECT_EQ(music.State().octave, fresh.octave);
    EXPECT_EQ(music.State().noteLength, fresh.noteLength);
    EXPECT_EQ(music.State().articulation, fresh.articulation);
    EXPECT_EQ(music.State().background, fresh.background);
}

// After a reset at `resetAt` the next foreground tone starts at `nextStart`: behind the note
// sounding then (its silent tail dropped), or at once when a rest or nothing was playing.
TEST(MusicPlayerTest, ResetDropsTheQueueButLetsTheSoundingNoteEnd) {
    struct Case {
        const char* music;
        double resetAt;
        double nextStart;
        std::size_t queuedTones;  // reported to the front end before the reset
    } cases[] = {
        {"MB CDEF", 0.1, Quarter * 7 / 8, 4},  // C sounds, D E F dropped
        {"MB CDEF", 0.48, 0.48, 4},            // C's silent tail
        {"MB P4 CDEF", 0.1, 0.1, 4},           // a rest in progress
        {"MB CDEF", 3.0, 3.0, 4},              // all played already
        {"MB T255 L64 O6 CDEFGAB", 0.01, 60.0 / 255 * 4 / 64 * 7 / 8, 7},  // fast run's C
    };
    for (const Case& c : cases) {
        testing::ScriptedFrontEnd frontEnd;
        MusicPlayer music(frontEnd);
        music.Play(c.music);
        ASSERT_EQ(frontEnd.tones.size(), c.queuedTones) << c.music;
        frontEnd.now = c.resetAt;
        music.Reset();
        EXPECT_EQ(music.BackgroundRoom(),
                  MusicPlayer::BackgroundQueueLimit - (c.nextStart > c.resetAt ? 1 : 0))
            << c.music << " at " << c.resetAt;
        music.Sound(1000, 1);
        EXPECT_NEAR(frontEnd.tones.back().start, c.nextStart, 1e-9)
            << c.music << " at " << c.resetAt;
        EXPECT_NEAR(frontEnd.now, c.nextStart, 1e-9);  // the foreground tone waited for it
    }
}

TEST(MusicPlayerTest, SoundOutOfRangeIsAFailure) {
    testing::ScriptedFrontEnd frontEnd;
    MusicPlayer music(frontEnd);
    EXPECT_THROW(music.Sound(20, 1), RuntimeFailure);
    EXPECT_THROW(music.Sound(440, -1), RuntimeFailure);
    music.Sound(440, 0);
    EXPECT_TRUE(frontEnd.tones.empty());
}

}  // namespace
}  // namespace corvane::platform
