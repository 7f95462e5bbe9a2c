#include "imaging/WmfFile.h"

#include "imaging/ImageLimits.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/gd/gd.h>
#include <libwmf/ipa.h>

namespace {

constexpr double kDotsPerInch = 96.0;

// Owns one libwmf player for one call.
struct WmfPlayer {
    wmfAPI* api = nullptr;
    ~WmfPlayer()
    {
        if (api)
            wmf_api_destroy(api);
    }
};

// libwmf's drawing surface starts black; a metafile is drawn on white, as
// on an empty image control. This wraps the surface's begin step to paint it
// white before the first record is drawn.
struct WhiteBackground {
    void (*begin)(wmfAPI*) = nullptr;
};

void beginOnWhite(wmfAPI* api)
{
    auto* hook = static_cast<WhiteBackground*>(api->user_data);
    hook->begin(api);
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
    const double scale = 72.0 / h.Inch;
    bbox.TL.x = 0;
    bbox.TL.y = 0;
    bbox.BR.x = float(std::abs(int(h.Right) - int(h.Left)) * scale);
    bbox.BR.y = float(std::abs(int(h.Bottom) - int(h.Top)) * scale);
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
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return fail(error, QStringLiteral("Empty metafile"));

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
    if (!FitsDecodeLimit(width, height))
        return fail(error, QStringLiteral("Metafile picture size out of range"));

    wmf_gd_t* device = WMF_GD_GetData(player.api);
    device->type = wmf_gd_image;
    device->width = width;
    device->height = height;
    device->bbox = bbox;
    WhiteBackground hook;
    auto* functions = static_cast<wmfFunctionReference*>(player.api->function_reference);
    hook.begin = functions->device_begin;
    functions->device_begin = beginOnWhite;
    player.api->user_data = &hook;
    if (wmf_play(player.api, 0, &bbox) != wmf_E_None || !device->gd_image)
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
