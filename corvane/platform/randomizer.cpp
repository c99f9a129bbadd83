/*
 * Both methods update one 24-bit state, so the order of draws and reseeds decides the numbers that
 * follow.
 */
#include "corvane/platform/randomizer.h"

#include <cstring>

namespace corvane::platform {

namespace {
constexpr std::uint32_t Mask24 = 0xFFFFFF;
}

float Randomizer::Draw() {
    std::uint64_t next = std::uint64_t{state_} * 16598013u + 12820163u;
    state_ = static_cast<std::uint32_t>(next & Mask24);
    // A float holds 24-bit integers exactly, keeping the quotient below 1; the first draw gives
    // 11837123 / 16777216, about 0.7055.
    return static_cast<float>(state_) / 16777216.0f;
}

void Randomizer::Reseed(double seed) {
    std::uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    std::uint32_t top = static_cast<std::uint32_t>(bits >> 48) & 0xFFFF;
    std::uint32_t next = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
    state_ = ((top ^ next) << 8) | (state_ & 0xFF);
}

}  // namespace corvane::platform
