#include "imaging/ProgramRandom.h"

#include <chrono>

namespace program_random {
namespace {
uint32_t g_seed = 0;
}

uint32_t Seed() { return g_seed; }

void SetRandomSeed(uint32_t seed) { g_seed = seed; }

void Randomize()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    g_seed = static_cast<uint32_t>(ticks);
}

int Random(int n)
{
    g_seed = Next(g_seed);
    return Scale(g_seed, n);
}

void Skip(uint64_t count)
{
    // The step is the affine map s -> a*s + c; squaring the map doubles the
    // number of steps it stands for.
    uint32_t a = 134775813u, c = 1u;       // map for 2^k steps
    uint32_t accA = 1u, accC = 0u;         // map for the steps taken so far
    while (count != 0) {
        if (count & 1u) {
            accA = a * accA;
            accC = a * accC + c;
        }
        c = a * c + c;
        a = a * a;
        count >>= 1;
    }
    g_seed = accA * g_seed + accC;
}

} // namespace program_random
