#pragma once
// The largest amount of heap memory in use while a piece of code ran, counted
// through the sanitizer's allocation hooks (so only in sanitizer builds:
// available() is false elsewhere and the figures stay 0).
#include <cstddef>
#include <functional>

namespace testing_support {

bool allocationMeterAvailable();
// Heap bytes in use right now (0 without the sanitizer).
std::size_t allocatedBytes();
// How far above its starting level the heap rose while work ran.
std::size_t peakAllocationOf(const std::function<void()>& work);

} // namespace testing_support
