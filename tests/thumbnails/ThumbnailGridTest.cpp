#include "ThumbnailsTestSupport.h"
#include "support/PhonePhotos.h"
#include "batch/TfrmProgress.h"
#include "core/ConfigStore.h"
#include "imaging/JpegDecoder.h"
#include "thumbnails/ApplicationIdle.h"
#include "thumbnails/CacheNames.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/ThumbnailHost.h"
#include "thumbnails/TilePictures.h"
#include "thumbnails/tbi_thumb.h"

#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <unistd.h>

using testing_support::home;
using testing_support::writeHomeFile;
using namespace thumbs_test;

namespace {

struct FakeHost : ThumbnailHost {
    QString folder;
    int pageWidth = 600;
    bool basketVisible = false;
    bool previewVisible = false;
    QString heading, status;
    QString shown; // the image the viewer shows
    QStringList calls;

    QString CurrentFolder() const override { return folder; }
    int FilesPageWidth() const override { return pageWidth; }
    void SetHeading(const QString& text) override { heading = text; }
    void SetCacheStatus(const QString& text) override { status = text; }
    void SelectFileListRow(int index) override { calls << QStringLiteral("row %1").arg(index); }
    void ShowFileList(bool visible) override { calls << (visible ? "list on" : "list off"); }
    void FillFileList() override { calls << "fill"; }
    void AutoThumbnails() override { calls << "auto"; }
    void TakeTreeFolder() override { calls << "tree folder"; }
    bool BasketVisible() const override { return basketVisible; }
    QString ShownImage() const override { return shown; }
    void OpenImageFile(const QString& path, bool) override
    {
        calls << "open " + path;
        shown = path;
    }
    void PointTreeAt(const QString& path) override { calls << "tree " + path; }
    void OpenFolder(const QString& path) override { calls << "folder " + path; }
    bool PreviewVisible() const override { return previewVisible; }
    void ShowFullScreen() override { calls << "full screen"; }
    void ShowImagePage() override { calls << "image page"; }
};

class Grid : public WithDataModule {
protected:
    Grid()
    {
        page.resize(600, 700);
        grid = new ThumbnailGrid(&host, &page);
        grid->setGeometry(0, 0, 600, 700);
        host.folder = home() + QStringLiteral("fotos/");
        QDir().mkpath(host.folder);
        dm->SettingsCache.miniatures_columns = QStringLiteral("1");
        dm->SettingsCache.show_full_screen = QStringLiteral("0");
        grid->ViewMode = 1;
        grid->ShownFolder = host.folder;
    }
    QString photo(const QString& name, QRgb colour = qRgb(30, 120, 200), int width = 300, int height = 200)
    {
        return writeJpeg(host.folder + name, twoColours(width, height, colour, colour, {}));
    }
    QStringList hints() const
    {
        QStringList result;
        for (const tbi_thumb* tile : grid->Tiles)
            result << tile->hint();
        return result;
    }
    QList<QPoint> positions() const
    {
        QList<QPoint> result;
        for (const tbi_thumb* tile : grid->Tiles)
            result << tile->pos();
        return result;
    }
    // Lets the grid make the pictures its tiles in view asked for.
    void makeWaitingTiles()
    {
        while (grid->TilesWaiting() > 0)
            QCoreApplication::processEvents();
    }
    void click(int index, bool ctrl)
    {
        grid->MultiSelect = ctrl; // the viewer keeps it from the Ctrl key
        QTest::mouseClick(grid->Tiles.at(index), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    }

    QWidget page;
    FakeHost host;
    ThumbnailGrid* grid = nullptr;
};

} // namespace

TEST_F(Grid, FlowFollowsMiniaturesColumnsAndLayoutFlowsIntoRows)
{
    for (int i = 0; i < 6; ++i)
        photo(QStringLiteral("%1.jpg").arg(i));
    struct Case {
        const char* columns;
        QList<QPoint> expected;
        int expectedColumns;
    };
    const Case cases[] = {
        // Rows of tiles 125 apart, a new row 135 lower when the next would end within 100 px of the page.
        {"1", {{0, 20}, {125, 20}, {250, 20}, {375, 20}, {500, 20}, {0, 155}}, 5},
        // One tile per row, rows 125 apart.
        {"0", {{0, 20}, {0, 145}, {0, 270}, {0, 395}, {0, 520}, {0, 645}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        dm->SettingsCache.miniatures_columns = QLatin1String(c.columns);
        grid->RebuildThumbnails();
        QList<QPoint> sorted = positions();
        EXPECT_EQ(sorted, c.expected);
        EXPECT_EQ(grid->Columns, c.expectedColumns);
        EXPECT_EQ(grid->CaptionRect(1), QRect(c.expected.at(1) + QPoint(0, 120), QSize(110, 15)));
        // The area draws the caption there.
        const QImage area = grid->TileArea()->grab(grid->CaptionRect(1)).toImage();
        int dark = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                dark += qGray(area.pixel(x, y)) < 100;
        EXPECT_GT(dark, 5);
    }
    // After a resize the layout flows the one-column grid into rows (235 px rule).
    grid->LayoutThumbnails();
    EXPECT_EQ(positions(), (QList<QPoint>{{0, 20}, {125, 20}, {250, 20}, {375, 20}, {0, 155}, {125, 155}}));
    EXPECT_EQ(grid->Columns, 4);
    EXPECT_FALSE(grid->Building);
}

TEST_F(Grid, RebuildShowsFoldersFirstAndEveryOtherTile)
{
    WriteSysConfig(QStringLiteral("Text_Path"), QStringLiteral("<APP_PATH>/lang.ini"));
    writeHomeFile(QStringLiteral("lang.ini"), "[6000]\n100=Carregando miniaturas...\n101=Carregando %s\n108=Miniaturas de %s\n");
    photo(QStringLiteral("boa.jpg"));
    writeBytes(host.folder + QStringLiteral("quebrada.jpg"), QByteArray("\xFF\xD8\xFF\xE0 nada disso"));
    writeBytes(host.folder + QStringLiteral("vazia.png"), QByteArray());
    writeBytes(host.folder + QStringLiteral("notas.txt"), "x");
    writeJpeg(host.folder + QStringLiteral("album.2020/x.jpg"), twoColours(80, 80, qRgb(0, 200, 0), 0, {}));
    writeJpeg(host.folder + QStringLiteral("viagem/x.jpg"), twoColours(80, 80, qRgb(200, 0, 0), qRgb(200, 0, 0), {}));
    writeBytes(host.folder + QStringLiteral("Feira.JPG"), QByteArray());
    writeBytes(host.folder + QStringLiteral("_rascunho.bmp"), QByteArray());

    grid->RebuildThumbnails();
    EXPECT_EQ(host.heading, QStringLiteral("Miniaturas de fotos"));
    EXPECT_EQ(grid->ShownFolder, host.folder);
    const QStringList shown = hints();
    // Folders first, then the images, each by name whatever the letter case.
    EXPECT_EQ(shown, (QStringList{"album.2020", "viagem", "boa.jpg", "Feira.JPG", "quebrada.jpg", "vazia.png",
                                  "_rascunho.bmp"}));
    EXPECT_EQ(frmProgress().lbDescription->text(), QStringLiteral("Carregando ") + shown.last());
    EXPECT_FALSE(frmProgress().isVisible());

    page.show();
    // The tiles paint themselves when shown (images in the grid's next
    // turns); one folder composes its preview per idle moment.
    for (int idle = 0; idle < 2; ++idle) {
        grid->ComposeAllowed = true;
        page.grab();
    }
    makeWaitingTiles();
    for (const tbi_thumb* tile : grid->Tiles) {
        SCOPED_TRACE(tile->hint().toStdString());
        const QString name = tile->hint();
        // A folder is a folder tile whatever its name ("album.2020").
        const bool folder = name == QLatin1String("viagem") || name == QLatin1String("album.2020");
        EXPECT_EQ(tile->IsFolderTile(), folder);
        const bool good = name == QLatin1String("boa.jpg") || folder;
        EXPECT_EQ(tile->Painted, good);
        EXPECT_EQ(QFile::exists(CLCache::CacheFolder() + tile->CacheName()), good);
        if (name == QLatin1String("boa.jpg")) {
            EXPECT_EQ(QSize(tile->pic().width(), tile->pic().height()), QSize(110, 73));
            EXPECT_TRUE(cache().IsIndexed(CLCache::CacheFolder() + ImageCacheName(tile->Path, 1)));
        } else if (folder) {
            // The folder picture with the folder's image in its first cell.
            EXPECT_EQ(QSize(tile->pic().width(), tile->pic().height()), QSize(120, 120));
            const QColor cell = tile->Canvas().pixelColor(31, 34);
            const QColor expected = name == QLatin1String("viagem") ? QColor(200, 0, 0) : QColor(0, 200, 0);
            EXPECT_NEAR(cell.red(), expected.red(), 50);
            EXPECT_NEAR(cell.green(), expected.green(), 50);
        } else {
            // Unreadable: the "cannot read" picture in the frame, never cached.
            EXPECT_TRUE(tile->pic().isNull());
            const QImage unreadable = UnreadablePicture().toQImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(tile->Canvas().copy(20, 20, 80, 80).convertToFormat(QImage::Format_RGB32), unreadable);
            EXPECT_EQ(tile->Canvas().pixelColor(1, 60), QColor(224, 224, 224));
        }
    }
}

// Tiles show an empty frame until the grid makes their picture, one per turn
// of the event loop: only tiles in view are made, so a view scrolled to the
// end never waits for the rows above it, which are made once scrolled to.
TEST_F(Grid, OnlyTilesInViewAreMadeAndEachShowsAsItIsMade)
{
    for (int i = 0; i < 40; ++i)
        photo(QStringLiteral("%1.jpg").arg(i, 2, 10, QLatin1Char('0')), qRgb(30, 120, 200), 40, 30);
    grid->RebuildThumbnails();
    page.show();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    page.grab();
    const int waiting = grid->TilesWaiting();
    EXPECT_GT(waiting, 0);
    EXPECT_LT(waiting, 40);
    tbi_thumb* last = grid->Tiles.last();
    EXPECT_FALSE(last->Painted);
    EXPECT_EQ(last->Canvas().pixelColor(60, 60), QColor(226, 230, 235)); // an empty frame meanwhile
    makeWaitingTiles();
    EXPECT_TRUE(last->Painted);
    EXPECT_NE(last->Canvas().pixelColor(60, 60), QColor(226, 230, 235));
    for (int i = 0; i < 10; ++i) // the first two rows, out of view
        EXPECT_FALSE(grid->Tiles.at(i)->Painted) << i;

    grid->verticalScrollBar()->setValue(0);
    page.grab();
    makeWaitingTiles();
    EXPECT_TRUE(grid->Tiles.at(0)->Painted);
}

// JPEG tiles are made on worker threads: each picture lands in the tile of
// its own file, byte for byte what making it in place gives, even when the
// grid is rebuilt (same folder or another) while workers run.
TEST_F(Grid, TilesMadeOnWorkersLandInTheirOwnTileAsMadeInPlace)
{
    const QString folderA = host.folder, folderB = home() + QStringLiteral("outras/");
    QDir().mkpath(folderB);
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("%1.jpg").arg(i);
        photo(name, qRgb(200, 30 + 20 * i, 40), 640, 480);
        writeJpeg(folderB + name, twoColours(640, 480, qRgb(20, 40, 220), qRgb(20, 40, 220), {}));
    }
    const auto cacheBytes = [this] {
        QStringList bytes;
        for (const tbi_thumb* tile : grid->Tiles) {
            QFile file(CLCache::CacheFolder() + tile->CacheName());
            bytes << (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString());
        }
        return bytes;
    };
    const auto emptyCache = [] { QDir(CLCache::CacheFolder()).removeRecursively(); };
    grid->RebuildThumbnails();
    for (tbi_thumb* tile : grid->Tiles)
        tile->Paint();
    const QStringList madeInPlace = cacheBytes();
    ASSERT_FALSE(madeInPlace.contains(QString()));
    emptyCache();

    page.show();
    const struct {
        const char* name;
        QString folder;
    } rebuilds[] = {{"same folder", folderA}, {"another folder", folderB}};
    for (const auto& rebuild : rebuilds) {
        SCOPED_TRACE(rebuild.name);
        host.folder = folderA;
        grid->RebuildThumbnails();
        page.grab(); // workers start on the tiles in view
        EXPECT_GT(grid->TilesWaiting(), 0);
        host.folder = rebuild.folder;
        grid->RebuildThumbnails();
        page.grab();
        makeWaitingTiles();
        ASSERT_EQ(grid->Tiles.size(), 8);
        for (const tbi_thumb* tile : grid->Tiles) {
            EXPECT_TRUE(tile->Painted) << tile->hint().toStdString();
            const QColor centre = tile->Canvas().pixelColor(60, 60);
            if (rebuild.folder == folderB)
                EXPECT_GT(centre.blue(), 150) << tile->hint().toStdString();
            else
                EXPECT_GT(centre.red(), 150) << tile->hint().toStdString();
        }
        if (rebuild.folder == folderA)
            EXPECT_EQ(cacheBytes(), madeInPlace);
        emptyCache();
    }
}

// A tile made again after its file changed (a rotation) while a worker was
// making its picture keeps the new picture: the worker's is dropped.
TEST_F(Grid, ATileMadeAgainWhileAWorkerMakesItKeepsTheNewPicture)
{
    photo(QStringLiteral("a.jpg"), qRgb(220, 30, 30), 1600, 1200);
    grid->RebuildThumbnails();
    page.show();
    page.grab();
    QCoreApplication::processEvents(); // the worker starts
    ASSERT_GT(grid->TilesWaiting(), 0);
    // The worker reads the red photo meanwhile (its picture is handed in only
    // when messages run); a slow machine at worst leaves nothing to drop.
    QThread::msleep(500);
    photo(QStringLiteral("a.jpg"), qRgb(30, 30, 220), 1600, 1200);
    grid->Tiles.at(0)->Reload();
    makeWaitingTiles();
    page.grab();
    makeWaitingTiles();
    EXPECT_GT(grid->Tiles.at(0)->Canvas().pixelColor(60, 60).blue(), 150);
}

// A grid freed while its workers make pictures waits for them; nothing
// arrives afterwards.
TEST_F(Grid, AGridFreedWhileWorkersRunEndsCleanly)
{
    for (int i = 0; i < 8; ++i)
        photo(QStringLiteral("%1.jpg").arg(i), qRgb(30, 120, 200), 1600, 1200);
    grid->RebuildThumbnails();
    page.show();
    page.grab();
    ASSERT_GT(grid->TilesWaiting(), 0);
    delete grid;
    grid = nullptr;
    QTest::qWait(50);
    QCoreApplication::processEvents();
}

// A big folder is laid out at once but its tiles are shown only near the
// view; selecting or stepping to any tile brings it into view, shown.
TEST_F(Grid, TilesFarFromTheViewWaitToBeShownYetEveryTileCanBeReached)
{
    for (int i = 0; i < 600; ++i)
        writeBytes(host.folder + QStringLiteral("f%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "x");
    page.show();
    grid->RebuildThumbnails();
    ASSERT_EQ(grid->Tiles.size(), 600);
    EXPECT_TRUE(grid->Tiles.first()->isVisible());
    EXPECT_TRUE(grid->Tiles.last()->isHidden());
    EXPECT_EQ(grid->Tiles.last()->pos(), QPoint(500, 20 + 119 * 135)); // laid out all the same

    grid->SelectTile(599);
    EXPECT_TRUE(grid->Tiles.last()->isVisible());
    EXPECT_TRUE(grid->IsSelected(599));
    EXPECT_EQ(host.shown, host.folder + QStringLiteral("f599.jpg"));
    EXPECT_TRUE(grid->StepImage(-1));
    EXPECT_TRUE(grid->IsSelected(598));
    grid->MoveSelection(ThumbnailGrid::Direction::Up);
    EXPECT_TRUE(grid->IsSelected(598 - grid->Columns));
    EXPECT_TRUE(grid->Tiles.at(598 - grid->Columns)->isVisible());
    EXPECT_TRUE(grid->Tiles.first()->isVisible()); // once shown, it stays

    // Scrolling back shows what comes into view.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    EXPECT_TRUE(grid->Tiles.at(300)->isVisible());
}

TEST_F(Grid, CachedTilesPaintFromTheCacheAndCorruptOnesRenderAgain)
{
    const QString path = photo(QStringLiteral("a.jpg"), qRgb(200, 40, 40));
    grid->RebuildThumbnails();
    grid->Tiles.at(0)->Paint();
    const QString cacheFile = CLCache::CacheFolder() + ImageCacheName(path, 1);
    ASSERT_TRUE(QFile::exists(cacheFile));
    Bitmap24 cached;
    ASSERT_TRUE(DecodeJpegFile(cacheFile, cached).ok);

    // A new build paints from the cache: loaded, not painted, the cached picture.
    grid->RebuildThumbnails();
    tbi_thumb* tile = grid->Tiles.at(0);
    tile->Paint();
    EXPECT_TRUE(tile->Loaded);
    EXPECT_FALSE(tile->Painted);
    EXPECT_EQ(tile->pic(), cached);

    // A damaged cache file: the tile is rendered from the source and cached again.
    writeBytes(cacheFile, QByteArray("\xFF\xD8 estragado"));
    grid->RebuildThumbnails();
    tile = grid->Tiles.at(0);
    tile->Paint();
    EXPECT_TRUE(tile->Painted);
    EXPECT_EQ(QSize(tile->pic().width(), tile->pic().height()), QSize(110, 73));
    EXPECT_TRUE(DecodeJpegFile(cacheFile, cached).ok);

    // Focal mode: a second cache file with the "[pcvmf]" prefix; a large picture
    // gives the 118 x 118 window.
    photo(QStringLiteral("a.jpg"), qRgb(200, 40, 40), 1600, 1000);
    grid->ViewMode = 2;
    grid->RebuildThumbnails();
    grid->Tiles.at(0)->Paint();
    EXPECT_TRUE(QFile::exists(CLCache::CacheFolder() + QStringLiteral("[pcvmf]") + ImageCacheName(path, 1)));
    EXPECT_EQ(QSize(grid->Tiles.at(0)->pic().width(), grid->Tiles.at(0)->pic().height()), QSize(118, 118));
}

// A tile cached before tiles were upright may lie on its side: it is made
// again from the photo, upright, and cached anew.
TEST_F(Grid, ATileCachedSidewaysBeforeIsMadeAgainUpright)
{
    const QString path = writeBytes(host.folder + QStringLiteral("retrato.jpg"), phone_photos::OrientedPhoto(6, 256));
    const QString cacheFile = CLCache::CacheFolder() + ImageCacheName(path, 1);
    QDir().mkpath(CLCache::CacheFolder());
    writeJpeg(cacheFile, phone_photos::StoredFor(phone_photos::MarkedUpright(28), 6));
    grid->RebuildThumbnails();
    tbi_thumb* tile = grid->Tiles.at(0);
    tile->Paint();
    EXPECT_TRUE(tile->Painted);
    EXPECT_EQ(phone_photos::MarkedCorner(tile->pic()), 0);

    // The tile cached anew is used as it is.
    grid->RebuildThumbnails();
    tile = grid->Tiles.at(0);
    tile->Paint();
    EXPECT_TRUE(tile->Loaded);
    EXPECT_FALSE(tile->Painted);
    EXPECT_EQ(phone_photos::MarkedCorner(tile->pic()), 0);
}

// A long or accented path gives a cache name within the file-name limit, so
// its tile is cached like any other.
TEST_F(Grid, TilesOfLongAccentedPathsAreCached)
{
    host.folder = home() + QStringLiteral("Férias em família com os avós ").repeated(7).trimmed() + QLatin1Char('/');
    photo(QStringLiteral("praia.jpg"));
    grid->RebuildThumbnails();
    ASSERT_EQ(grid->Tiles.size(), 1);
    tbi_thumb* tile = grid->Tiles.at(0);
    tile->Paint();
    EXPECT_TRUE(QFile::exists(CLCache::CacheFolder() + tile->CacheName()));
    EXPECT_TRUE(cache().IsIndexed(CLCache::CacheFolder() + tile->CacheName()));

    // The next build paints it from the cache.
    grid->RebuildThumbnails();
    grid->Tiles.at(0)->Paint();
    EXPECT_TRUE(grid->Tiles.at(0)->Loaded);
    EXPECT_FALSE(grid->Tiles.at(0)->Painted);
}

TEST_F(Grid, PararKeepsTheTilesBuiltSoFar)
{
    for (int i = 0; i < 6; ++i)
        photo(QStringLiteral("%1.jpg").arg(i));
    QTimer presser;
    qsizetype builtAtClick = 0;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (!grid->Tiles.isEmpty()) {
            presser.stop();
            builtAtClick = grid->Tiles.size();
            QTest::mouseClick(frmProgress().btnParar, Qt::LeftButton);
        }
    });
    presser.start(0);
    grid->RebuildThumbnails();
    ASSERT_GT(builtAtClick, 0);
    EXPECT_LT(builtAtClick, 6);
    EXPECT_EQ(grid->Tiles.size(), builtAtClick);
    EXPECT_FALSE(grid->Building);
    EXPECT_FALSE(grid->isHidden());
    EXPECT_FALSE(frmProgress().isVisible());
}

TEST_F(Grid, CtrlClickAddsAndPlainClickKeepsOrReplacesTheSelection)
{
    for (int i = 0; i < 5; ++i)
        photo(QStringLiteral("%1.jpg").arg(i));
    grid->RebuildThumbnails();
    page.show();
    for (int i : {0, 2, 3})
        click(i, true);
    EXPECT_EQ(grid->SelectedCount, 3);
    EXPECT_EQ(grid->SelectedHints(), (QStringList{hints().at(0), hints().at(2), hints().at(3)}));
    EXPECT_EQ(grid->FirstSelected, 0);
    EXPECT_EQ(grid->Tiles.at(2)->Canvas().pixelColor(0, 0), QColor(0, 0, 255));

    host.calls.clear();
    click(2, false); // on one of the selected: the selection stays, nothing opens
    EXPECT_EQ(grid->SelectedCount, 3);
    EXPECT_EQ(host.calls, QStringList{"row 2"});

    host.calls.clear();
    click(4, false); // on another tile: only that one
    EXPECT_EQ(grid->SelectedCount, 1);
    EXPECT_EQ(grid->SelectedHints(), QStringList{hints().at(4)});
    EXPECT_EQ(grid->FirstSelected, 4);
    EXPECT_EQ(grid->CurrentTile, 4);
    EXPECT_NE(grid->Tiles.at(2)->Canvas().pixelColor(0, 0), QColor(0, 0, 255));
    const QString path = host.folder + hints().at(4);
    EXPECT_EQ(host.calls, (QStringList{"row 4", "open " + path, "tree " + path}));

    // Ctrl + click on a selected tile unselects it.
    click(4, true);
    EXPECT_EQ(grid->SelectedCount, 0);
}

TEST_F(Grid, ArrowKeysMoveThroughTheGrid)
{
    for (int i = 0; i < 7; ++i)
        photo(QStringLiteral("%1.jpg").arg(i));
    grid->RebuildThumbnails();
    ASSERT_EQ(grid->Columns, 5);
    grid->SelectTile(1);
    EXPECT_EQ(grid->SelectedHints(), QStringList{hints().at(1)});
    grid->MoveSelection(ThumbnailGrid::Direction::Down);
    EXPECT_EQ(grid->SelectedHints(), QStringList{hints().at(6)});
    grid->MoveSelection(ThumbnailGrid::Direction::Left);
    EXPECT_EQ(grid->SelectedHints(), QStringList{hints().at(5)});
    // Outside the grid the selection is only cleared.
    grid->MoveSelection(ThumbnailGrid::Direction::Down);
    EXPECT_EQ(grid->SelectedCount, 0);
}

// Next and previous go from the shown image to the nearest image tile; the
// arrows may land on a folder tile, which is selected but never opened as
// an image.
TEST_F(Grid, NextPreviousAndArrowsNeverOpenAFolderAsAnImage)
{
    QDir().mkpath(host.folder + QStringLiteral("Viagem.2024"));
    QDir().mkpath(host.folder + QStringLiteral("sub"));
    for (int i = 0; i < 3; ++i)
        photo(QStringLiteral("%1.jpg").arg(i));
    grid->RebuildThumbnails();
    ASSERT_EQ(hints(), (QStringList{"sub", "Viagem.2024", "0.jpg", "1.jpg", "2.jpg"}));
    auto opened = [&] { return host.calls.filter(QStringLiteral("open ")); };

    // Nothing shown or clicked yet: the first image.
    EXPECT_TRUE(grid->StepImage(1));
    EXPECT_EQ(host.shown, host.folder + "0.jpg");
    host.shown = host.folder + "2.jpg";
    EXPECT_FALSE(grid->StepImage(1)); // the last one
    EXPECT_TRUE(grid->StepImage(-1));
    EXPECT_EQ(grid->SelectedHints(), QStringList{"1.jpg"});
    EXPECT_TRUE(grid->StepImage(-1));
    host.calls.clear();
    EXPECT_FALSE(grid->StepImage(-1)); // only folders before it
    EXPECT_EQ(host.shown, host.folder + "0.jpg");
    EXPECT_TRUE(opened().isEmpty());

    // Left from the first image selects the folder before it, unopened.
    grid->MoveSelection(ThumbnailGrid::Direction::Left);
    EXPECT_EQ(grid->SelectedHints(), QStringList{"Viagem.2024"});
    EXPECT_TRUE(opened().isEmpty());
    grid->MoveSelection(ThumbnailGrid::Direction::Left);
    EXPECT_EQ(grid->SelectedHints(), QStringList{"sub"});
    EXPECT_TRUE(opened().isEmpty());
}

// A new grid does not start from the index of the former one: the first
// arrow goes from the tile of the shown image, else to the first tile.
TEST_F(Grid, TheFirstArrowInANewFolderStartsThere)
{
    for (int i = 0; i < 4; ++i)
        photo(QStringLiteral("%1.jpg").arg(i));
    grid->RebuildThumbnails();
    grid->SelectTile(3);
    ASSERT_EQ(grid->FirstSelected, 3);

    host.folder = home() + QStringLiteral("outra/");
    for (int i = 0; i < 6; ++i)
        photo(QStringLiteral("outra%1.jpg").arg(i));
    host.shown.clear();
    grid->RebuildThumbnails();
    grid->MoveSelection(ThumbnailGrid::Direction::Right);
    EXPECT_EQ(grid->SelectedHints(), QStringList{"outra0.jpg"});

    grid->RebuildThumbnails();
    host.shown = host.folder + QStringLiteral("outra1.jpg");
    grid->MoveSelection(ThumbnailGrid::Direction::Right);
    EXPECT_EQ(grid->SelectedHints(), QStringList{"outra2.jpg"});
}

TEST_F(Grid, DoubleClicksOpenFoldersAndImages)
{
    photo(QStringLiteral("a.jpg"));
    QDir().mkpath(host.folder + QStringLiteral("sub"));
    grid->RebuildThumbnails();
    page.show();
    ASSERT_EQ(hints(), (QStringList{"sub", "a.jpg"}));
    struct Case {
        int tile;
        const char* fullScreen;
        bool basket;
        QString last;
    };
    const Case cases[] = {
        {0, "0", false, "folder " + host.folder + "sub"},
        {1, "0", false, "image page"},
        {1, "-1", false, "full screen"},
        {1, "0", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.toStdString());
        host.calls.clear();
        host.basketVisible = c.basket;
        dm->SettingsCache.show_full_screen = QLatin1String(c.fullScreen);
        grid->TileDblClick(grid->Tiles.at(c.tile));
        EXPECT_EQ(host.calls.isEmpty() ? QString() : host.calls.last(), c.last);
    }
}

TEST_F(Grid, ViewModesAndDragStart)
{
    host.calls.clear();
    grid->SetViewMode(2);
    EXPECT_EQ(ReadSysConfig(QStringLiteral("show_miniatures")), QStringLiteral("2"));
    EXPECT_EQ(grid->lbViewMode->text(), QStringLiteral("Exibição: Miniaturas focais"));
    // Changing how the folder is shown leaves the shown image's unsaved mark alone.
    EXPECT_EQ(host.calls, (QStringList{"list off", "fill", "auto", "tree folder"}));
    host.calls.clear();
    grid->SetViewMode(0);
    EXPECT_EQ(grid->lbViewMode->text(), QStringLiteral("Exibição: Lista de arquivos"));
    EXPECT_TRUE(host.calls.isEmpty());
    grid->popViewMode->actions().at(1)->trigger(); // "Exibir miniaturas"
    EXPECT_EQ(grid->ViewMode, 1);
    EXPECT_EQ(grid->lbViewMode->text(), QStringLiteral("Exibição: Miniaturas"));
    grid->popViewMode->actions().at(0)->trigger();
    EXPECT_EQ(host.calls.at(host.calls.size() - 1), QStringLiteral("list on"));

    photo(QStringLiteral("a.jpg"));
    grid->RebuildThumbnails();
    page.show();
    tbi_thumb* dragged = nullptr;
    grid->StartDrag = [&](tbi_thumb* tile) { dragged = tile; };
    tbi_thumb* tile = grid->Tiles.at(0);
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), tile->mapToGlobal(QPointF(40, 40)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(tile, &move);
    EXPECT_EQ(dragged, tile);
}

TEST_F(Grid, IdleMomentsGenerateTheCacheWhileThePointerStaysStill)
{
    for (int i = 0; i < 3; ++i)
        photo(QStringLiteral("%1.jpg").arg(i));
    grid->RebuildThumbnails(); // not shown: nothing painted yet
    QPoint pointer(5, 5);
    grid->PointerPos = [&pointer] { return pointer; };

    grid->OnIdle(); // the pointer moved: a pause
    EXPECT_TRUE(grid->ComposeAllowed);
    EXPECT_TRUE(grid->tmIdle->isActive());
    grid->OnIdle();
    EXPECT_FALSE(grid->Tiles.at(0)->Painted);
    QMetaObject::invokeMethod(grid->tmIdle, "timeout"); // half a second later

    const char* const status[] = {"Gerando cache de imagens... (indice: 0)", "Gerando cache de imagens... (indice: 0)",
                                  "Gerando cache de imagens... (indice: 1)", "Gerando cache de imagens... (indice: 1)",
                                  "Gerando cache de imagens... (indice: 2)", ""};
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        grid->OnIdle();
        EXPECT_EQ(host.status, QLatin1String(status[step]));
        // One tile per two idle moments.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grid->Tiles.at(i)->Painted, i <= step / 2);
    }
    EXPECT_EQ(cache().Index().size(), 3);
    // Made out of view, the tiles keep no pictures: the cache has them, and
    // they are read back from it when shown.
    for (const tbi_thumb* tile : grid->Tiles) {
        EXPECT_TRUE(tile->Canvas().isNull());
        EXPECT_TRUE(tile->pic().isNull());
    }
    page.show();
    page.grab();
    EXPECT_EQ(grid->TilesWaiting(), 0);
    EXPECT_EQ(QSize(grid->Tiles.at(0)->pic().width(), grid->Tiles.at(0)->pic().height()), QSize(110, 73));
    EXPECT_NEAR(grid->Tiles.at(0)->Canvas().pixelColor(60, 60).blue(), 200, 30);

    // The pointer moves again: the generation pauses.
    grid->ResetCacheGeneration();
    host.status = QStringLiteral("x");
    pointer = QPoint(9, 9);
    grid->OnIdle();
    EXPECT_EQ(host.status, QStringLiteral("x"));
}

TEST(ApplicationIdle, RunsWhenTheLoopRunsOutOfMessagesOnly)
{
    int runs = 0;
    ApplicationIdle idle([&runs] { ++runs; });
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [] {});
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(runs, 1);
    EXPECT_LT(runs, 10); // not called over and over while nothing happens
}

// A folder holding every file a fuzzing run found, a FIFO named like a photo,
// a name that is not valid UTF-8 and one of 255 bytes, beside an ordinary
// photo: the photo still gets its tile (no file stalls or blocks the rest).
TEST_F(Grid, HostileFilesAndNamesDoNotKeepThePhotosOfTheirFolderFromTiles)
{
    const QDir fixtures(testing_support::sourceDir() + QStringLiteral("/tests/fixtures/hostile"));
    for (const QString& name : fixtures.entryList({"*.jpg", "*.bmp", "*.gif", "*.wmf"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(fixtures.filePath(name), host.folder + name));
    const QString good = photo(QStringLiteral("boa.jpg"));
    const QString longName = QString(251, QLatin1Char('n')) + QStringLiteral(".jpg");
    photo(longName);
    ASSERT_EQ(::mkfifo(QFile::encodeName(host.folder + QStringLiteral("photo.jpg")).constData(), 0644), 0);
    const QByteArray latin1Name = QFile::encodeName(host.folder) + "foto-\xe9.jpg";
    ASSERT_EQ(::link(QFile::encodeName(good).constData(), latin1Name.constData()), 0);

    // Every tile in view (tiles are made where they show).
    page.resize(1000, 2000);
    grid->setGeometry(0, 0, 1000, 2000);
    grid->RebuildThumbnails();
    grid->ComposeAllowed = true;
    page.show();
    page.grab();
    makeWaitingTiles();
    const QStringList refused = {"photo.jpg", "eighth-400MB-alloc-162B.jpg", "jpeg-arith-bomb-108B.jpg",
                                 "jpeg-oom-fuzzer-found-412B.jpg", "jpeg-truncated-arith-loads.jpg",
                                 "bmp-63B-rle8-4102x61449.bmp", "bmp-rle8-16000x16000-1KB.bmp",
                                 "gif-28B-decodes-17920x14085-3.4GB.gif", "wmf-126B-thick-pen-85s.wmf"};
    int painted = 0;
    for (const tbi_thumb* tile : grid->Tiles) {
        SCOPED_TRACE(tile->hint().toStdString());
        if (tile->hint() == QLatin1String("boa.jpg") || tile->hint() == longName) {
            EXPECT_TRUE(tile->Painted);
            ++painted;
        } else if (refused.contains(tile->hint())) {
            EXPECT_FALSE(tile->Painted);
        }
    }
    EXPECT_EQ(painted, 2);
}
