#pragma once
// Internal to the Region sources: building the canonical band form.
#include "imaging/Region.h"

#include <algorithm>
#include <utility>
#include <vector>

// Appends bands from the top down, merging a band into the one above when it
// touches it and holds the same spans.
class Region::Builder {
public:
    explicit Builder(Region& out) : m_out(out)
    {
        m_out.m_bands.clear();
        m_out.m_xs.clear();
    }

    // xs: sorted boundaries of non-touching, non-empty spans.
    void addBand(int top, int bottom, const int* xs, int count)
    {
        if (count == 0 || top >= bottom)
            return;
        if (!m_out.m_bands.empty()) {
            Band& last = m_out.m_bands.back();
            if (last.bottom == top && last.count == count
                && std::equal(xs, xs + count, m_out.m_xs.begin() + last.first)) {
                last.bottom = bottom;
                return;
            }
        }
        m_out.m_bands.push_back({top, bottom, static_cast<int>(m_out.m_xs.size()), count});
        m_out.m_xs.insert(m_out.m_xs.end(), xs, xs + count);
    }
    void addBand(int top, int bottom, const std::vector<int>& xs)
    {
        addBand(top, bottom, xs.data(), static_cast<int>(xs.size()));
    }

private:
    Region& m_out;
};

// Sorts span pairs [x1, x2), drops empty ones and joins overlapping or
// touching ones.
inline void NormaliseSpans(std::vector<int>& xs)
{
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i] < xs[i + 1])
            spans.emplace_back(xs[i], xs[i + 1]);
    std::sort(spans.begin(), spans.end());
    xs.clear();
    for (const auto& [x1, x2] : spans) {
        if (!xs.empty() && x1 <= xs.back())
            xs.back() = std::max(xs.back(), x2);
        else {
            xs.push_back(x1);
            xs.push_back(x2);
        }
    }
}

