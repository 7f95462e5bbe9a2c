#pragma once
// The program-wide pseudo-random generator: a 32-bit linear congruential
// generator, seed s -> s * 134775813 + 1 (mod 2^32), Random(n) = floor(n * s / 2^32).
// The seed is 0 at start-up and changes only through Randomize (the tips
// window) or SetRandomSeed (tests). One generator for the whole run, used on
// the user-interface thread only.
#include <cstdint>

namespace program_random {

uint32_t Seed();
void SetRandomSeed(uint32_t seed);
// Reseeds from a high-resolution clock.
void Randomize();
// Advances the seed and returns a value in 0..n-1 (0 for n <= 0, which still
// advances the seed).
int Random(int n);
// Advances the seed as `count` calls of Random would, without producing values.
void Skip(uint64_t count);

// The generator step itself, for kernels that keep the seed in a register
// during a long loop (load with Seed(), store back with SetRandomSeed()).
inline uint32_t Next(uint32_t seed) { return seed * 134775813u + 1u; }
inline int Scale(uint32_t seed, int n) { return n <= 0 ? 0 : static_cast<int>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(n)) >> 32); }

} // namespace program_random
