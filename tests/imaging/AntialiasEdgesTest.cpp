#include "ImagingTestUtil.h"
#include "imaging/AntialiasEdges.h"
#include "imaging/Rotate.h"

#include <gtest/gtest.h>

#include <vector>

using imaging_test::PixelAt;
using imaging_test::Rgb;
using imaging_test::SetPixelAt;

namespace {

// A grey mask from rows of values.
Bitmap24 Mask(const std::vector<std::vector<int>>& rows)
{
    Bitmap24 b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            SetPixelAt(b, x, y, {rows[y][x], rows[y][x], rows[y][x]});
    return b;
}

std::vector<int> MaskRow(const Bitmap24& b, int y)
{
    std::vector<int> row;
    for (int x = 0; x < b.width(); ++x) {
        const Rgb p = PixelAt(b, x, y);
        EXPECT_TRUE(p.r == p.g && p.g == p.b);
        row.push_back(p.b);
    }
    return row;
}

// Two rows, 25 wide. Row 1: white at column 0, black after it, so column 1
// is a candidate with white above. Row 0: white over columns 0..whiteRun+1,
// black after: the candidate's run is 1 + whiteRun (at most 1 + amount).
Bitmap24 StepMask(int whiteRun)
{
    std::vector<std::vector<int>> rows(2, std::vector<int>(25, 0));
    rows[1][0] = 255;
    for (int x = 0; x <= whiteRun + 1; ++x)
        rows[0][x] = 255;
    return Mask(rows);
}

} // namespace

TEST(AntialiasRows, RunLengthsAndBlendFactors)
{
    struct Case {
        int whiteRun;
        std::vector<int> run; // row 1 from column 1 on, black pixels blended towards white
    };
    const Case cases[] = {
        {0, {76}},                 // n = 1: 0.3·255 = 76.5 -> 76
        {1, {191, 51}},            // n = 2: 0.75, 0.2
        {2, {204, 166, 128}},      // n = 3: 0.8, 0.65, 0.5
        {3, {230, 191, 153, 128}}, // n = 4: 0.9, 0.75, 0.6, 0.5
        // n = 19 (20 white pixels, at most 18 counted): 0.9, 0.75, twelve
        // times 0.6, then 0.5 down to 0.1.
        {20, {230, 191, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 128, 102, 76, 51, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whiteRun);
        Bitmap24 mask = StepMask(c.whiteRun);
        AntialiasRows(mask, 1, 18);
        std::vector<int> expected(25, 0);
        expected[0] = 255;
        std::copy(c.run.begin(), c.run.end(), expected.begin() + 1);
        EXPECT_EQ(MaskRow(mask, 1), expected);

        // Right to left on the mirrored mask gives the mirrored result.
        Bitmap24 mirrored = FlipCopy(false, true, StepMask(c.whiteRun));
        AntialiasRows(mirrored, -1, 18);
        EXPECT_EQ(FlipCopy(false, true, mirrored), mask);
    }
}

TEST(AntialiasRows, FirstRowRunFollowsTheNonWhitePixelsBelowIt)
{
    // Row 0's candidate at column 5 looks back along row 1 from column 4:
    // four black pixels, so n = 5.
    Bitmap24 mask = StepMask(3);
    AntialiasRows(mask, 1, 18);
    std::vector<int> expected(25, 0);
    const int head[] = {255, 255, 255, 255, 255, 230, 191, 153, 128, 102};
    std::copy(std::begin(head), std::end(head), expected.begin());
    EXPECT_EQ(MaskRow(mask, 0), expected);
}

TEST(AntialiasRows, SingleRowAndStrengthZero)
{
    Bitmap24 row = Mask({{255, 0, 0, 255, 0}});
    AntialiasRows(row, 1, 18);
    EXPECT_EQ(MaskRow(row, 0), (std::vector<int>{255, 76, 0, 255, 76}));

    Bitmap24 mask = StepMask(5);
    AntialiasRows(mask, 1, 0);
    EXPECT_EQ(MaskRow(mask, 1)[1], 76);
    EXPECT_EQ(MaskRow(mask, 1)[2], 0);
}

TEST(AntialiasEdges, ColumnsAreFilteredOnTheMaskTurnedCounterClockwise)
{
    // Only the last column is black. The row passes leave 130 at its top
    // (76 left to right, then 0.3 again right to left). Turned, that column
    // is the first row read top to bottom: [130, 0, 0, 0] becomes
    // [168, 0, 0, 76], and turned back it is the last column again.
    Bitmap24 mask = Mask({{255, 255, 255, 0}, {255, 255, 255, 0}, {255, 255, 255, 0}, {255, 255, 255, 0}});
    AntialiasEdges(mask, 18);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(MaskRow(mask, y), (std::vector<int>{255, 255, 255, std::vector<int>{168, 0, 0, 76}[y]})) << y;
}

TEST(AntialiasEdges, WhiteMaskIsUnchangedAndEveryPixelStaysGrey)
{
    Bitmap24 white = imaging_test::Flat(5, 3, {255, 255, 255});
    AntialiasEdges(white, 18);
    EXPECT_EQ(white, imaging_test::Flat(5, 3, {255, 255, 255}));

    // A black disc on white: only pixels next to white change.
    const int n = 21;
    std::vector<std::vector<int>> rows(n, std::vector<int>(n, 255));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if ((x - 10) * (x - 10) + (y - 10) * (y - 10) <= 64)
                rows[y][x] = 0;
    Bitmap24 disc = Mask(rows);
    AntialiasEdges(disc, 18);
    int softened = 0;
    for (int y = 0; y < n; ++y) {
        const std::vector<int> row = MaskRow(disc, y);
        for (int x = 0; x < n; ++x)
            if (rows[y][x] == 0 && row[x] != 0)
                ++softened;
    }
    EXPECT_GT(softened, 0);
    EXPECT_EQ(MaskRow(disc, 10)[10], 0);
}
