// The random-number generator of the machine model: a 24-bit linear congruential state
// (327680 at start), drawn with RND and reseeded with RANDOMIZE.
#pragma once

#include <cstdint>

namespace corvane::platform {

class Randomizer {
  public:
    static constexpr std::uint32_t InitialState = 327680;

    // state := (state * 16598013 + 12820163) mod 2^24; returns state / 2^24 (0 <= v < 1).
    float Draw();

    // Replaces bits 8-23 of the state with the exclusive-or of the two most significant
    // 16-bit words of `seed` in 64-bit floating-point form; bits 0-7 are kept.
    void Reseed(double seed);

    std::uint32_t State() const { return state_; }

  private:
    std::uint32_t state_ = InitialState;
};

}  // namespace corvane::platform
