// The read-ahead: what LoadImageFile takes from it, what it refuses to give.
#include "imaging/PictureReadAhead.h"
#include "imaging/TImageFunctions.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Fills two bytes of a pixel from its position and the third from seed alone, so pictures with
// another seed or size can be told apart. The casts keep the low eight bits: x = 39 with seed 1
// gives 274, stored as 18.
Bitmap24 Pattern(int width, int height, int seed)
{
    Bitmap24 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.row(y) + 3 * x;
            p[0] = static_cast<uint8_t>(x * 7 + seed);
            p[1] = static_cast<uint8_t>(y * 5 + seed);
            p[2] = static_cast<uint8_t>(seed * 40);
        }
    return b;
}

class PictureReadAheadTest : public ::testing::Test {
protected:
    // A .jpg does not keep the exact pixels of Pattern, so tests compare with Decoded for the
    // saved file and not with Pattern. EXPECT is used because the ASSERT macros cannot return from
    // a function that has a result.
    QString Write(const QString& name, int width, int height, int seed)
    {
        const QString path = testing_support::home() + name;
        EXPECT_TRUE(TImageFunctions().SaveImageFile(Pattern(width, height, seed), path, 90,
                                                    TImageFunctions::SaveNotice::Quiet));
        return path;
    }
    static Picture Decoded(const QString& path)
    {
        Picture p;
        EXPECT_TRUE(TImageFunctions::DecodeImageFile(p, path));
        return p;
    }
};

TEST_F(PictureReadAheadTest, LoadTakesTheDecodedPictureOnceAndOnlyForItsFile)
{
    for (const char* name : {"a.jpg", "b.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = Write(QString::fromLatin1(name), 33, 21, 3);
        const QString other = Write(QStringLiteral("other.jpg"), 10, 10, 1);
        PictureReadAhead readAhead;
        readAhead.Start(path);
        EXPECT_TRUE(PictureReadAhead::Holds(path));
        EXPECT_FALSE(PictureReadAhead::Holds(other));
        Picture unrelated;
        // Asking for another file must fail without using up the held picture, which the load
        // below still has to find.
        EXPECT_FALSE(PictureReadAhead::TakeFor(other, unrelated));

        // Taken at once, while the decode may still run: it is waited for.
        Picture loaded;
        ASSERT_TRUE(TImageFunctions().LoadImageFile(loaded, path));
        EXPECT_EQ(loaded.bitmap(), Decoded(path).bitmap());
        EXPECT_EQ(readAhead.DecodesStarted(), 1);
        // Given out once; the next load decodes the file itself.
        EXPECT_FALSE(PictureReadAhead::Holds(path));
        Picture again;
        EXPECT_FALSE(PictureReadAhead::TakeFor(path, again));
    }
}

TEST_F(PictureReadAheadTest, NamingTheSameFileAgainDoesNotDecodeItAgain)
{
    const QString a = Write(QStringLiteral("a.jpg"), 40, 30, 1);
    const QString b = Write(QStringLiteral("b.jpg"), 40, 30, 2);
    PictureReadAhead readAhead;
    readAhead.Start(a);
    // Comes straight after the first call, so the path has to be recognised even while its decode
    // may still be running.
    readAhead.Start(a);
    EXPECT_EQ(readAhead.DecodesStarted(), 1);
    // Another file: the first is dropped.
    readAhead.Start(b);
    // Waiting first means a late result for the dropped file would show up in the checks below.
    readAhead.WaitForDecodes();
    EXPECT_FALSE(readAhead.Has(a));
    EXPECT_TRUE(readAhead.Has(b));
    // Only photo formats are read ahead; naming another drops what was held.
    readAhead.Start(testing_support::home() + QStringLiteral("c.png"));
    EXPECT_FALSE(readAhead.Has(testing_support::home() + QStringLiteral("c.png")));
    EXPECT_FALSE(readAhead.Has(b));
}

TEST_F(PictureReadAheadTest, AFileChangedSinceTheReadAheadIsDecodedAfresh)
{
    const QString path = Write(QStringLiteral("a.jpg"), 40, 30, 1);
    PictureReadAhead readAhead;
    readAhead.Start(path);
    // Without this wait the decode might read the file only after it is replaced, and the test
    // would pass without a stale picture ever being held.
    readAhead.WaitForDecodes();
    // Same path, new content: the width of 64 instead of 40 tells which version was loaded.
    Write(QStringLiteral("a.jpg"), 64, 48, 5);
    Picture loaded;
    ASSERT_TRUE(TImageFunctions().LoadImageFile(loaded, path));
    EXPECT_EQ(loaded.width(), 64);
    EXPECT_EQ(loaded.bitmap(), Decoded(path).bitmap());
}

TEST_F(PictureReadAheadTest, NothingIsGivenOutOnceTheReadAheadIsGoneOrForAFailedDecode)
{
    const QString path = Write(QStringLiteral("a.jpg"), 40, 30, 1);
    // The suffix is one that is read ahead, so the failure is left to the decode and not to the
    // choice of format.
    const QString broken = testing_support::home() + QStringLiteral("broken.jpg");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xD8 not a picture");
    f.close();
    {
        PictureReadAhead readAhead;
        readAhead.Start(broken);
        Picture target;
        EXPECT_FALSE(PictureReadAhead::TakeFor(broken, target));
        EXPECT_TRUE(target.isNull());
        // Nothing waits for this decode, so the read-ahead may be destroyed while it runs. The
        // static calls after the block must then find nothing.
        readAhead.Start(path);
    }
    Picture target;
    EXPECT_FALSE(PictureReadAhead::Holds(path));
    EXPECT_FALSE(PictureReadAhead::TakeFor(path, target));
}

} // namespace

// The image page's own read-ahead: loaders never take from it, its owner
// does, and the finished handler tells the owner. A decode cancelled through
// its flag fails. Read-aheads going in any order leave the newest live one
// consulted.
TEST_F(PictureReadAheadTest, APrivateReadAheadGivesOnlyToItsOwner)
{
    const QString a = Write(QStringLiteral("a.jpg"), 64, 48, 1);
    {
        // Passing false keeps this object out of the static lookup: Holds says no although the
        // file was started, and only Take on the object itself gets the picture.
        PictureReadAhead owned(false);
        std::atomic<bool> finished{false};
        owned.Start(a, [&] { finished = true; });
        EXPECT_FALSE(PictureReadAhead::Holds(a));
        Picture taken;
        ASSERT_TRUE(owned.Take(a, taken));
        EXPECT_EQ(taken.bitmap(), Decoded(a).bitmap());
        // Waits up to 500 × 10 ms = 5 s. Sleeping runs no event loop, so the handler must not
        // depend on events delivered to this thread.
        for (int i = 0; i < 500 && !finished; ++i)
            QThread::msleep(10);
        EXPECT_TRUE(finished);
    }

    // Set before the call, so the decode has to notice the flag by itself, with no second thread
    // and no timing involved.
    std::atomic<bool> cancel{true};
    Picture none;
    EXPECT_FALSE(TImageFunctions::DecodeImageFile(none, a, &cancel));
    EXPECT_TRUE(none.isNull());

    auto first = std::make_unique<PictureReadAhead>();
    auto second = std::make_unique<PictureReadAhead>();
    first->Start(a);
    // The first one was started with this file, but the second is newer and has none, so the
    // lookup says no.
    EXPECT_FALSE(PictureReadAhead::Holds(a));
    auto third = std::make_unique<PictureReadAhead>();
    // The middle one goes, then the newest. That leaves the first as the newest live one, and its
    // file can be found again.
    second.reset();
    third.reset();
    EXPECT_TRUE(PictureReadAhead::Holds(a));
    first->WaitForDecodes();
    first.reset();
    EXPECT_FALSE(PictureReadAhead::Holds(a));
}
