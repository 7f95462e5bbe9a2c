/*
 * Turns HEIF bytes into a 24-bit bitmap through libheif, checking the memory needed before any
 * pixels are decoded. DecodeHeif empties the output, runs decode under a guard for failed
 * allocations and empties the output again on failure. decode opens the container, takes the
 * primary image and decodes it if it fits the budget; for a tile it can fall back to an embedded
 * preview. The libheif objects are held by unique_ptr, so early returns release them.
 */
#include "imaging/HeifFile.h"

#include "imaging/ImageLimits.h"

#include <QFile>
#include <libheif/heif.h>
#include <memory>
#include <new>
#include <vector>

namespace {

struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<heif_image, ImageRelease>;

// Largest side libheif accepts from a file's own size box.
constexpr int kMaxSide = 1 << 16;

// Working memory of a decode per pixel: the decoded planes (three, at worst
// full-size, of one or two bytes a sample), libheif's interleaved output (four
// bytes with alpha) and the bitmap (three).
bool fitsDecodeBudget(const heif_image_handle* handle, int64_t budget)
{
    const int64_t width = heif_image_handle_get_width(handle);
    const int64_t height = heif_image_handle_get_height(handle);
    if (!FitsDecodeLimit(width, height))
        return false;
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle);
    const int64_t sampleBytes = bits > 8 ? 2 : 1;
    // An 8-bit picture costs 3 + 4 + 3 = 10 bytes a pixel and a deeper one 6 + 4 + 3 = 13, so a
    // budget of 1 GiB admits about 107 or 82 million pixels.
    const int64_t perPixel = 3 * sampleBytes + 4 + 3;
    return width * height <= budget / perPixel;
}

uint8_t onWhite(uint8_t colour, uint8_t alpha)
{
    // Adding 127 rounds to nearest instead of down. Alpha 255 returns the colour unchanged and
    // alpha 0 returns 255; colour 100 at alpha 128 gives 45312 / 255 = 177.
    return uint8_t((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

bool decodeHandle(const heif_image_handle* handle, Bitmap24& out)
{
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    heif_image* decoded = nullptr;
    const heif_error error =
        heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
    // Ownership is taken before the error check, so an image handed back is released on either
    // path.
    const Image image(decoded);
    if (error.code != heif_error_Ok || !image)
        return false;
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int step = alpha ? 4 : 3;
    // The size is taken from the decoded image, not the handle, so it is checked again before the
    // bitmap is allocated; a stride shorter than a row would make the loop read beyond it.
    if (!pixels || !FitsDecodeLimit(width, height) || stride < width * step)
        return false;
    out.resize(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so each start is computed from the stride; the wide type keeps the
        // offset from overflowing an int.
        const uint8_t* from = pixels + std::ptrdiff_t(y) * stride;
        uint8_t* to = out.row(y);
        for (int x = 0; x < width; ++x, from += step, to += 3) {
            const uint8_t a = alpha ? from[3] : 255;
            // libheif delivers red first while the bitmap stores blue first, hence the swapped
            // indices.
            to[0] = alpha ? onWhite(from[2], a) : from[2];
            to[1] = alpha ? onWhite(from[1], a) : from[1];
            to[2] = alpha ? onWhite(from[0], a) : from[0];
        }
    }
    return true;
}

// The largest preview of the picture that fits the budget; null without one.
Handle largestFittingPreview(heif_image_handle* primary, int64_t budget)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0)
        return {};
    // The count comes from the file, so the cap of 64 bounds the list; previews beyond it are not
    // considered.
    std::vector<heif_item_id> ids(std::size_t(std::min(count, 64)));
    const int listed = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), int(ids.size()));
    Handle best;
    int64_t bestPixels = 0;
    for (int i = 0; i < listed; ++i) {
        heif_image_handle* raw = nullptr;
        // A preview that cannot be opened is skipped, leaving the others a chance.
        if (heif_image_handle_get_thumbnail(primary, ids[std::size_t(i)], &raw).code != heif_error_Ok)
            continue;
        Handle preview(raw);
        const int64_t pixels =
            int64_t(heif_image_handle_get_width(raw)) * int64_t(heif_image_handle_get_height(raw));
        // Between previews of equal size the first one listed stays, since only a strictly larger
        // one replaces it.
        if (fitsDecodeBudget(raw, budget) && pixels > bestPixels) {
            bestPixels = pixels;
            best = std::move(preview);
        }
    }
    return best;
}

bool decode(const uint8_t* data, std::size_t size, Bitmap24& out, HeifPurpose purpose, int64_t budget)
{
    const Context context(heif_context_alloc());
    if (!context)
        return false;
    heif_context_set_maximum_image_size_limit(context.get(), kMaxSide);
    // The context refers to the caller's buffer, which must stay valid until this function returns
    // and the context is freed.
    if (heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr).code != heif_error_Ok)
        return false;
    heif_image_handle* raw = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &raw).code != heif_error_Ok)
        return false;
    const Handle primary(raw);
    // A primary image that fits but fails to decode ends here as a failure; the preview is tried
    // only when the budget is exceeded.
    if (fitsDecodeBudget(primary.get(), budget))
        return decodeHandle(primary.get(), out);
    if (purpose != HeifPurpose::Tile)
        return false;
    const Handle preview = largestFittingPreview(primary.get(), budget);
    return preview && decodeHandle(preview.get(), out);
}

} // namespace

bool DecodeHeif(const uint8_t* data, std::size_t size, Bitmap24& out, HeifPurpose purpose)
{
    return DecodeHeif(data, size, out, purpose, kMaxDecodedBytes);
}

bool DecodeHeif(const uint8_t* data, std::size_t size, Bitmap24& out, HeifPurpose purpose, int64_t budget)
{
    out = Bitmap24();
    if (!data || size == 0)
        return false;
    bool ok = false;
    try {
        ok = decode(data, size, out, purpose, budget);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // A decode can fail after the bitmap was touched, so it is emptied again to keep the promise
    // of an empty output.
    if (!ok)
        out = Bitmap24();
    return ok;
}

bool ReadHeifFile(const QString& path, Bitmap24& out, HeifPurpose purpose)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out = Bitmap24();
        return false;
    }
    // Read, not mapped (see DecodeJpegFile).
    const QByteArray bytes = file.readAll();
    return DecodeHeif(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()), out, purpose);
}
