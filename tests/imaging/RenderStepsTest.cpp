/*
 * Checks the picture steps (tone, grey, saturation, blur, sharpen, sponge) and the random
 * generator behind the sponge. Tone and colour steps are compared with worked values or with their
 * own lookup table. Blur, sharpen and sponge change the picture in place, so their result depends
 * on scan order; slow reference loops repeat that order and must agree exactly. The sponge draws
 * from the seed shared through program_random, so its tests set the seed first and also compare
 * the seed left afterwards.
 */
#include "ImagingTestUtil.h"
#include "imaging/ProgramRandom.h"
#include "imaging/RenderSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace imaging_test;

namespace {

// Straight-from-the-formula versions of the neighbourhood steps: one pixel at
// a time in scan order, every neighbour read from the bitmap as it is then.
int Cl(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// Makes one full pass per distance, from n down to 1, each on the output of the pass before. A
// pixel counts twelve times and its four diagonal neighbours once each, sixteen parts in all, so a
// flat area keeps its value.
void ReferenceBlur(Bitmap24& b, int n)
{
    const int w = b.width(), h = b.height();
    for (int k = n; k >= 1; --k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    auto at = [&](int dx, int dy) { return b.row(Cl(y + dy, 0, h - 1))[3 * Cl(x + dx, 0, w - 1) + c]; };
                    const int v = (12 * at(0, 0) + at(-k, -k) + at(k, -k) + at(-k, k) + at(k, k)) / 16;
                    b.row(y)[3 * x + c] = static_cast<uint8_t>(v);
                }
}

// The eight neighbours lie at distance a. For a flat value v their sum is 8v, so j is 256v - 128v
// = 128v, q is v and the average with the centre is v again. The distance must be at least 1,
// since with 0 the two inner loops would not advance.
void ReferenceSharpen(Bitmap24& b, int a)
{
    const int w = b.width(), h = b.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int dx, int dy) { return b.row(Cl(y + dy, 0, h - 1))[3 * Cl(x + dx, 0, w - 1) + c]; };
                const int centre = at(0, 0);
                int sum = 0;
                for (int dy = -a; dy <= a; dy += a)
                    for (int dx = -a; dx <= a; dx += a)
                        if (dx != 0 || dy != 0)
                            sum += at(dx, dy);
                const long j = 256L * centre - 16L * sum;
                const int q = static_cast<int>(j / 128);
                b.row(y)[3 * x + c] = static_cast<uint8_t>((Cl(q, 0, 255) + centre) / 2);
            }
}

void ReferenceSponge(Bitmap24& b, int a, uint32_t& seed)
{
    // The upper half of seed * n lies between 0 and n - 1. For n = 0 the result is 0 but the seed
    // still moves on, which keeps the count at three draws per pixel.
    auto rnd = [&](int n) {
        seed = seed * 134775813u + 1u;
        return static_cast<int>((static_cast<uint64_t>(seed) * static_cast<uint64_t>(n)) >> 32);
    };
    const int w = b.width(), h = b.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Separate statements fix the order of the draws. With d = 2 the offset d - rnd(4)
            // runs from -1 to 2; with d = 0 the pixel copies itself.
            const int d = rnd(a);
            const int sx = Cl(x + d - rnd(2 * d), 0, w - 1);
            const int sy = Cl(y + d - rnd(2 * d), 0, h - 1);
            for (int c = 0; c < 3; ++c)
                b.row(y)[3 * x + c] = b.row(sy)[3 * sx + c];
        }
}

} // namespace

// Contrast shifts a value by its distance from 128: at 100, 64 moves by 64 * 100 / 256 = 25, down
// to 39. The shift is truncated, so at 255 the value 126 moves by one and 127 stays. Lightness 100
// moves 100 by 155 * 100 / 256 = 60 towards 255, and lightness -100 takes 200 * 100 / 256 = 78 off
// 200.
TEST(RenderSteps, ToneTablesMapTheDocumentedValues)
{
    struct Case {
        const char* name;
        ToneTable table;
        int in, out;
    } cases[] = {
        {"contrast 100", ContrastTable(100), 64, 39},
        {"contrast 100", ContrastTable(100), 192, 217},
        {"contrast 100", ContrastTable(100), 255, 255},
        {"contrast 100", ContrastTable(100), 128, 128},
        {"contrast -100", ContrastTable(-100), 0, 50},
        {"contrast -100", ContrastTable(-100), 64, 89},
        {"contrast -100", ContrastTable(-100), 255, 206},
        {"contrast 255", ContrastTable(255), 126, 125},
        {"contrast 255", ContrastTable(255), 127, 127},
        {"lightness 100", LightnessTable(100), 100, 160},
        {"lightness -100", LightnessTable(-100), 200, 122},
        {"lightness -200", LightnessTable(-200), 255, 56},
        {"lightness 200", LightnessTable(200), 0, 199},
        {"lightness 0", LightnessTable(0), 77, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.in);
        EXPECT_EQ(c.table[c.in], c.out);
    }
}

TEST(RenderSteps, ToneStepsTouchEveryChannelOfAnOddWidthPicture)
{
    // Width 5 pads each row: the padding must stay as it was.
    Bitmap24 b = Flat(5, 2, {64, 192, 255});
    // Five pixels fill bytes 0 to 14, so byte 15 is the first padding byte.
    b.row(0)[15] = 7;
    ContrastStep(b, 100);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(b, x, y), (Rgb{39, 217, 255}));
    EXPECT_EQ(b.row(0)[15], 7);
    LightnessStep(b, 0);
    EXPECT_EQ(PixelAt(b, 4, 1), (Rgb{39, 217, 255}));
}

TEST(RenderSteps, LargePicturesMapEveryByteThroughTheTable)
{
    // Large enough for the pair lookup; odd width leaves a tail on every row.
    const Bitmap24 source = Noise(1001, 400);
    for (int amount : {-200, -37, 90, 200}) {
        SCOPED_TRACE(amount);
        Bitmap24 b = source;
        LightnessStep(b, amount);
        const ToneTable t = LightnessTable(amount);
        // One flag stands for 3003 * 400 bytes per amount, so a broken table gives one failure
        // instead of a flood.
        bool same = true;
        for (int y = 0; y < b.height(); ++y)
            for (int i = 0; i < b.width() * 3; ++i)
                same = same && b.row(y)[i] == t[source.row(y)[i]];
        EXPECT_TRUE(same);
    }
}

// The expected grey fits dividing each channel by three on its own: 66 + 33 + 16 = 115, where 350
// / 3 would give 116. Saturation scales the distance from that grey by amount / 256: at 512 red
// becomes 115 + 2 * 85 = 285, clamped to 255, and blue 115 - 2 * 65 = -15, clamped to 0.
TEST(RenderSteps, GreyAndSaturationOnAColouredPixel)
{
    struct Case {
        const char* name;
        std::function<void(Bitmap24&)> step;
        Rgb in, out;
    } cases[] = {
        {"grey", GrayStep, {200, 100, 50}, {115, 115, 115}},
        {"grey of white", GrayStep, {255, 255, 255}, {255, 255, 255}},
        {"saturation 0", [](Bitmap24& b) { SaturationStep(b, 0); }, {200, 100, 50}, {115, 115, 115}},
        {"saturation 512", [](Bitmap24& b) { SaturationStep(b, 512); }, {200, 100, 50}, {255, 85, 0}},
        {"saturation 256", [](Bitmap24& b) { SaturationStep(b, 256); }, {200, 100, 50}, {200, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 b = Flat(3, 1, c.in);
        c.step(b);
        EXPECT_EQ(PixelAt(b, 2, 0), c.out);
    }
}

TEST(RenderSteps, NeighbourhoodStepsLeaveAFlatPictureUnchanged)
{
    const Bitmap24 flat = Flat(7, 5, {90, 140, 30});
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        Bitmap24 b = flat;
        if (n <= 5) {
            SharpenStep(b, n);
            EXPECT_EQ(b, flat);
            GaussianBlurStep(b, n);
            EXPECT_EQ(b, flat);
        }
        SpongeStep(b, n);
        EXPECT_EQ(b, flat);
    }
}

TEST(RenderSteps, NeighbourhoodStepsMatchTheSequentialDefinition)
{
    // Sizes around the distances, including one-row, one-column and odd widths.
    const int sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {5, 4}, {9, 7}, {17, 11}, {31, 3}};
    for (const auto& size : sizes)
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " at " << n);
            const Bitmap24 source = Noise(size[0], size[1], 99u + static_cast<uint32_t>(n));
            Bitmap24 fast = source, slow = source;
            GaussianBlurStep(fast, n);
            ReferenceBlur(slow, n);
            EXPECT_EQ(fast, slow) << "blur";
            // Both copies start again from the source, so a blur mismatch cannot also show up as a
            // sharpen failure.
            fast = source;
            slow = source;
            SharpenStep(fast, n);
            ReferenceSharpen(slow, n);
            EXPECT_EQ(fast, slow) << "sharpen";
        }
}

TEST(RenderSteps, SpongeDrawsThreeValuesPerPixelFromTheProgramGenerator)
{
    const Bitmap24 source = Noise(13, 9);
    for (int a : {1, 4, 10}) {
        SCOPED_TRACE(a);
        uint32_t seed = 4242u;
        program_random::SetRandomSeed(seed);
        Bitmap24 fast = source, slow = source;
        SpongeStep(fast, a);
        // The reference advances its own copy of the seed. For a = 1 the distance is always 0 and
        // the picture stays as it is, so there only the seed comparison shows that the values were
        // drawn.
        ReferenceSponge(slow, a, seed);
        EXPECT_EQ(fast, slow);
        EXPECT_EQ(program_random::Seed(), seed);
    }
}

TEST(RenderSteps, SpongeFromSeedZeroKeepsItsGoldenChecksum)
{
    // Pins the draw order (distance, x, y per pixel) and the generator: any
    // change of either changes this picture.
    program_random::SetRandomSeed(0);
    Bitmap24 b(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            SetPixelAt(b, x, y, {x * 19, y * 28, (x * y) % 256});
    SpongeStep(b, 3);
    EXPECT_EQ(Checksum(b), 3661515455u);
    EXPECT_EQ(program_random::Seed(), 3969429843u); // after 13 * 9 * 3 draws
}

TEST(ProgramRandom, FollowsTheLinearCongruentialSequenceAndSkipsAhead)
{
    program_random::SetRandomSeed(0);
    EXPECT_EQ(program_random::Random(0), 0); // seed 1
    EXPECT_EQ(program_random::Seed(), 1u);
    EXPECT_EQ(program_random::Random(1000), 31); // 134775814 * 1000 >> 32
    program_random::SetRandomSeed(77);
    // The range given to Random does not enter the seed's sequence, so 1000 draws must end where
    // Skip(1000) does.
    for (int i = 0; i < 1000; ++i)
        program_random::Random(5);
    const uint32_t walked = program_random::Seed();
    program_random::SetRandomSeed(77);
    program_random::Skip(1000);
    EXPECT_EQ(program_random::Seed(), walked);
}
