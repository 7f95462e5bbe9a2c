#include "imaging/WmfFile.h"

#include "imaging/ImageLimits.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/gd.h>
#include <libwmf/gd/gd.h>
#include <libwmf/ipa.h>

namespace {

constexpr double kDotsPerInch = 96.0;

// The drawing budget of one metafile: the stroke work of every outline drawn
// (the pen's thickness in pixels, squared, times the outline's length in
// pixels: the surface stamps a thick pen's square along the outline, about
// 10^8 pixels a second) and the records played. The work allowed grows with
// the file, so a small file with a pen as wide as the picture (minutes of
// drawing) is refused while large drawings keep their room.
constexpr double kMinStrokeWork = double(1 << 25);
// The picture a metafile is drawn on is painted, drawn and converted whole:
// its size is held to the file's as well (16 megapixels, more for larger
// files), so a few bytes cannot ask for a third of a gigapixel.
constexpr int64_t kMinDrawnPixels = int64_t(1) << 24;
constexpr int64_t kDrawnPixelsPerByte = 4096;

int64_t mostDrawnPixels(qsizetype fileBytes)
{
    return std::max(kMinDrawnPixels, kDrawnPixelsPerByte * int64_t(fileBytes));
}
constexpr double kStrokeWorkPerByte = 4096;
constexpr unsigned long kMaxRecords = 1'000'000;
constexpr double kPi = 3.14159265358979323846;

// The surface a true-colour gd image holds, all from malloc: libwmf hands it
// to the caller and never frees it (every load would leak the whole picture).
void freeSurface(void* surface)
{
    auto* image = static_cast<gdImagePtr>(surface);
    if (!image)
        return;
    if (image->_tpixels) { // the rows point into one block
        std::free(image->_tpixels);
    } else if (image->tpixels) {
        for (int y = 0; y < image->sy; ++y)
            std::free(image->tpixels[y]);
    }
    std::free(image->tpixels);
    if (image->pixels) {
        for (int y = 0; y < image->sy; ++y)
            std::free(image->pixels[y]);
        std::free(image->pixels);
    }
    std::free(image->polyInts);
    std::free(image->style);
    if (image->clip) { // a clip rectangle set drawing made
        std::free(image->clip->list);
        std::free(image->clip);
    }
    std::free(image);
}

// Owns one libwmf player for one call, and the surface it draws on.
struct WmfPlayer {
    wmfAPI* api = nullptr;
    ~WmfPlayer()
    {
        if (!api)
            return;
        void* surface = api->device_data ? WMF_GD_GetData(api)->gd_image : nullptr;
        wmf_api_destroy(api);
        freeSurface(surface);
    }
};

// Hooks into the surface's functions: its begin step paints it white
// (libwmf's surface starts black; a metafile is drawn on white, as on an
// empty image control), and every outline is charged to the budget, which
// once spent stops the drawing.
struct PlayerHooks {
    wmfFunctionReference original{};
    double pixelsPerUnit = 1;
    double strokeWork = 0;
    double maxStrokeWork = kMinStrokeWork;
    unsigned long records = 0;
    bool overBudget = false;
};

PlayerHooks& hooksOf(wmfAPI* api)
{
    return *static_cast<PlayerHooks*>(api->user_data);
}

// True when the outline may be drawn: its work still fits the budget.
// The length is in the metafile's device units.
bool chargeOutline(wmfAPI* api, const wmfDC* dc, double length)
{
    PlayerHooks& hooks = hooksOf(api);
    const wmfPen* pen = dc ? dc->pen : nullptr;
    if (pen && (pen->lopnStyle & PS_STYLE_MASK) != PS_NULL) {
        // The surface draws a negative width at its size.
        const double thickness =
            std::max(1.0, std::max(std::fabs(pen->width), std::fabs(pen->height)) * hooks.pixelsPerUnit);
        hooks.strokeWork += thickness * thickness * std::max(1.0, length * hooks.pixelsPerUnit);
    }
    hooks.overBudget = hooks.overBudget || !(hooks.strokeWork <= hooks.maxStrokeWork);
    return !hooks.overBudget;
}

double distance(const wmfD_Coord& a, const wmfD_Coord& b)
{
    return std::hypot(double(b.x) - double(a.x), double(b.y) - double(a.y));
}

double pathLength(const wmfD_Coord* points, unsigned count, bool closed)
{
    double length = 0;
    for (unsigned i = 1; i < count; ++i)
        length += distance(points[i - 1], points[i]);
    return closed && count > 2 ? length + distance(points[count - 1], points[0]) : length;
}

// The perimeter of the box's ellipse (Ramanujan's approximation), which also
// bounds any arc, pie or chord of it.
double ellipseLength(const wmfD_Coord& topLeft, const wmfD_Coord& bottomRight)
{
    const double a = std::fabs(double(bottomRight.x) - double(topLeft.x)) / 2;
    const double b = std::fabs(double(bottomRight.y) - double(topLeft.y)) / 2;
    return kPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

void chargedLine(wmfAPI* api, wmfDrawLine_t* line)
{
    if (chargeOutline(api, line->dc, distance(line->from, line->to)))
        hooksOf(api).original.draw_line(api, line);
}
void chargedPolyLine(wmfAPI* api, wmfPolyLine_t* poly)
{
    if (chargeOutline(api, poly->dc, pathLength(poly->pt, poly->count, false)))
        hooksOf(api).original.poly_line(api, poly);
}
void chargedPolygon(wmfAPI* api, wmfPolyLine_t* poly)
{
    if (chargeOutline(api, poly->dc, pathLength(poly->pt, poly->count, true)))
        hooksOf(api).original.draw_polygon(api, poly);
}
void chargedPolyPolygon(wmfAPI* api, wmfPolyPoly_t* poly)
{
    double length = 0;
    for (unsigned i = 0; i < poly->npoly; ++i)
        length += pathLength(poly->pt[i], poly->count[i], true);
    if (chargeOutline(api, poly->dc, length))
        hooksOf(api).original.draw_polypolygon(api, poly);
}
void chargedRectangle(wmfAPI* api, wmfDrawRectangle_t* rect)
{
    const double perimeter =
        2 * (std::fabs(double(rect->BR.x) - double(rect->TL.x)) + std::fabs(double(rect->BR.y) - double(rect->TL.y)));
    if (chargeOutline(api, rect->dc, perimeter))
        hooksOf(api).original.draw_rectangle(api, rect);
}
template <void (*wmfFunctionReference::*Draw)(wmfAPI*, wmfDrawArc_t*)>
void chargedArc(wmfAPI* api, wmfDrawArc_t* arc)
{
    // A pie or chord adds at most two radii to the curve.
    const double length = ellipseLength(arc->TL, arc->BR) + distance(arc->TL, arc->BR);
    if (chargeOutline(api, arc->dc, length))
        (hooksOf(api).original.*Draw)(api, arc);
}

// Called by the player between records: stops it once the budget is spent.
int checkBudget(void* context, float)
{
    auto* hooks = static_cast<PlayerHooks*>(context);
    hooks->overBudget = hooks->overBudget || ++hooks->records > kMaxRecords;
    return hooks->overBudget ? 1 : 0;
}

void beginOnWhite(wmfAPI* api)
{
    hooksOf(api).original.device_begin(api);
    auto* image = static_cast<gdImagePtr>(WMF_GD_GetData(api)->gd_image);
    if (!image || !image->trueColor || !image->tpixels)
        return;
    for (int y = 0; y < image->sy; ++y)
        for (int x = 0; x < image->sx; ++x)
            image->tpixels[y][x] = 0x00FFFFFF;
}

// The frame a placeable metafile declares, in libwmf's device units (points:
// metafile units * 72 / units per inch, counted from the window origin, which
// such files set to the frame's corner). Other files keep the drawn extent.
void useDeclaredFrame(wmfAPI* api, wmfD_Rect& bbox)
{
    const wmfFile file = api->File;
    if (!file || !file->placeable || !file->pmh || file->pmh->Inch == 0)
        return;
    const wmfPlaceableMetaHeader& h = *file->pmh;
    // An empty frame would map the drawing onto no pixels at an endless
    // scale (the surface then fills shapes for minutes): the drawn extent
    // serves instead.
    if (h.Right == h.Left || h.Bottom == h.Top)
        return;
    const double scale = 72.0 / h.Inch;
    bbox.TL.x = 0;
    bbox.TL.y = 0;
    bbox.BR.x = float(std::abs(int(h.Right) - int(h.Left)) * scale);
    bbox.BR.y = float(std::abs(int(h.Bottom) - int(h.Top)) * scale);
}

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22;
constexpr int kHeaderSize = 18;

uint32_t le32(const QByteArray& b, qsizetype at)
{
    return uint32_t(uchar(b[at])) | uint32_t(uchar(b[at + 1])) << 8 | uint32_t(uchar(b[at + 2])) << 16
           | uint32_t(uchar(b[at + 3])) << 24;
}

// libwmf takes the largest record the header declares (in 16-bit words) as
// the size of a buffer it allocates at once: a header claiming a record
// larger than the whole file is refused before it can ask for gigabytes.
bool recordsFitTheFile(const QByteArray& bytes)
{
    qsizetype header = 0;
    if (bytes.size() >= 4 && le32(bytes, 0) == kPlaceableKey)
        header = kPlaceableHeaderSize;
    if (bytes.size() < header + kHeaderSize)
        return false;
    const uint64_t largestRecordWords = le32(bytes, header + 12);
    return 2 * largestRecordWords <= uint64_t(bytes.size());
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool RenderWmfFile(const QString& path, Bitmap24& out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    return RenderWmfBytes(file.readAll(), out, error);
}

bool RenderWmfBytes(QByteArray bytes, Bitmap24& out, QString* error)
{
    if (bytes.isEmpty())
        return fail(error, QStringLiteral("Empty metafile"));
    if (!recordsFitTheFile(bytes))
        return fail(error, QStringLiteral("Not a metafile"));

    WmfPlayer player;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&player.api, flags, &options) != wmf_E_None)
        return fail(error, QStringLiteral("Metafile player unavailable"));
    if (wmf_mem_open(player.api, reinterpret_cast<unsigned char*>(bytes.data()), long(bytes.size())) != wmf_E_None)
        return fail(error, QStringLiteral("Not a metafile"));

    wmfD_Rect bbox;
    if (wmf_scan(player.api, 0, &bbox) != wmf_E_None)
        return fail(error, QStringLiteral("Not a metafile"));
    useDeclaredFrame(player.api, bbox);
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(player.api, &width, &height, kDotsPerInch, kDotsPerInch) != wmf_E_None)
        return fail(error, QStringLiteral("Not a metafile"));
    if (!FitsDecodeLimit(width, height) || int64_t(width) * height > mostDrawnPixels(bytes.size()))
        return fail(error, QStringLiteral("Metafile picture size out of range"));

    wmf_gd_t* device = WMF_GD_GetData(player.api);
    device->type = wmf_gd_image;
    device->width = width;
    device->height = height;
    device->bbox = bbox;
    PlayerHooks hooks;
    auto* functions = static_cast<wmfFunctionReference*>(player.api->function_reference);
    hooks.original = *functions;
    const double unitsWide = std::abs(double(bbox.BR.x) - double(bbox.TL.x));
    hooks.pixelsPerUnit = unitsWide > 0 ? double(width) / unitsWide : 1;
    hooks.maxStrokeWork = std::max(kMinStrokeWork, kStrokeWorkPerByte * double(bytes.size()));
    functions->device_begin = beginOnWhite;
    functions->draw_line = chargedLine;
    functions->poly_line = chargedPolyLine;
    functions->draw_polygon = chargedPolygon;
    functions->draw_polypolygon = chargedPolyPolygon;
    functions->draw_rectangle = chargedRectangle;
    functions->draw_ellipse = chargedArc<&wmfFunctionReference::draw_ellipse>;
    functions->draw_arc = chargedArc<&wmfFunctionReference::draw_arc>;
    functions->draw_pie = chargedArc<&wmfFunctionReference::draw_pie>;
    functions->draw_chord = chargedArc<&wmfFunctionReference::draw_chord>;
    player.api->user_data = &hooks;
    wmf_status_function(player.api, &hooks, checkBudget);
    const wmf_error_t played = wmf_play(player.api, 0, &bbox);
    if (hooks.overBudget)
        return fail(error, QStringLiteral("Metafile too costly to draw"));
    if (played != wmf_E_None || !device->gd_image)
        return fail(error, QStringLiteral("Metafile cannot be drawn"));

    // gd's true-colour pixels: 0xAARRGGBB, alpha 0 opaque .. 127 transparent.
    const int* pixels = wmf_gd_image_pixels(device->gd_image);
    if (!pixels)
        return fail(error, QStringLiteral("Metafile cannot be drawn"));
    Bitmap24 picture{static_cast<int>(width), static_cast<int>(height)};
    for (unsigned y = 0; y < height; ++y) {
        uint8_t* row = picture.row(int(y));
        const int* src = pixels + std::size_t(y) * width;
        for (unsigned x = 0; x < width; ++x, row += 3) {
            const unsigned p = unsigned(src[x]);
            const unsigned alpha = (p >> 24) & 0x7F; // 127 = transparent
            const unsigned cover = 127 - alpha;
            // Over white.
            row[0] = uint8_t(((p & 0xFF) * cover + 255 * alpha) / 127);
            row[1] = uint8_t((((p >> 8) & 0xFF) * cover + 255 * alpha) / 127);
            row[2] = uint8_t((((p >> 16) & 0xFF) * cover + 255 * alpha) / 127);
        }
    }
    out = std::move(picture);
    return true;
}
