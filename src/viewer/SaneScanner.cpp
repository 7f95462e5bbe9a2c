/*
 * Runs a scan through function pointers looked up in the SANE library at run time. Load fills the
 * pointer table and starts SANE, and m_started then guards Devices and Scan, which do nothing
 * useful before it. Scan collects the raw frames of one page and passes them to FramesToBitmap,
 * which needs no library and can run on frames from elsewhere. Unload undoes Load at any stage, so
 * a half-finished Load uses it too.
 */
#include "viewer/SaneScanner.h"

#include <sane/sane.h>

#include <QtEndian>
#include <cstring>
#include <dlfcn.h>

// One pointer for each SANE call used here. The pointers are valid only while the library stays
// loaded, so the table is created after dlopen and deleted with it in Unload.
struct SaneScanner::Api {
    SANE_Status (*init)(SANE_Int*, SANE_Auth_Callback) = nullptr;
    void (*exit)() = nullptr;
    SANE_Status (*get_devices)(const SANE_Device***, SANE_Bool) = nullptr;
    SANE_Status (*open)(SANE_String_Const, SANE_Handle*) = nullptr;
    void (*close)(SANE_Handle) = nullptr;
    SANE_Status (*start)(SANE_Handle) = nullptr;
    SANE_Status (*get_parameters)(SANE_Handle, SANE_Parameters*) = nullptr;
    SANE_Status (*read)(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*) = nullptr;
    void (*cancel)(SANE_Handle) = nullptr;
    SANE_String_Const (*strstatus)(SANE_Status) = nullptr;
};

namespace {

// F is deduced from the table's field, so the looked-up address takes that field's signature;
// nothing checks that the library's function really matches it.
template <class F>
bool resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Reduces one sample to 8 bits. The index counts samples, not bytes or pixels: for line-art,
// sample 10 is in byte 1 under mask 0x80 >> 2 = 0x20.
uint8_t sampleAt(const SaneFrameData& frame, const char* line, int index)
{
    switch (frame.depth) {
    case 1:
        // Line-art: a set bit is black.
        return (static_cast<uint8_t>(line[index / 8]) & (0x80 >> (index % 8))) ? 0 : 255;
    case 16: {
        uint16_t value;
        // Copied bytewise because the sample may not be aligned for a uint16_t. A value of 0xABCD
        // gives 0xAB.
        std::memcpy(&value, line + 2 * index, 2);
        return static_cast<uint8_t>(value >> 8);
    }
    default:
        return static_cast<uint8_t>(line[index]);
    }
}

} // namespace

SaneScanner::SaneScanner() = default;

SaneScanner::~SaneScanner()
{
    Unload();
}

bool SaneScanner::Load()
{
    if (m_started)
        return true;
    m_library = dlopen("libsane.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return false;
    m_api = new Api;
    // The chain stops at the first name not found, leaving the later pointers null. No SANE call
    // is made until the whole table is known to be filled.
    const bool complete = resolve(m_library, "sane_init", m_api->init) && resolve(m_library, "sane_exit", m_api->exit)
        && resolve(m_library, "sane_get_devices", m_api->get_devices) && resolve(m_library, "sane_open", m_api->open)
        && resolve(m_library, "sane_close", m_api->close) && resolve(m_library, "sane_start", m_api->start)
        && resolve(m_library, "sane_get_parameters", m_api->get_parameters)
        && resolve(m_library, "sane_read", m_api->read) && resolve(m_library, "sane_cancel", m_api->cancel)
        && resolve(m_library, "sane_strstatus", m_api->strstatus);
    SANE_Int version = 0;
    if (!complete || m_api->init(&version, nullptr) != SANE_STATUS_GOOD) {
        // m_started is still false here, so Unload frees the table and the library without calling
        // sane_exit for a SANE that did not start.
        Unload();
        return false;
    }
    m_started = true;
    return true;
}

void SaneScanner::Unload()
{
    // sane_exit lives in the library, so it has to run before dlclose. Every member is reset,
    // which makes a second call, such as the destructor's after an explicit Unload, do nothing.
    if (m_started && m_api)
        m_api->exit();
    m_started = false;
    delete m_api;
    m_api = nullptr;
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
}

QList<SaneDeviceInfo> SaneScanner::Devices()
{
    QList<SaneDeviceInfo> devices;
    const SANE_Device** list = nullptr;
    // A failed query and a search that finds nothing both give an empty list. SANE_FALSE asks for
    // network devices as well as local ones.
    if (!m_started || m_api->get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return devices;
    // The array ends with a null pointer. Its strings belong to SANE, so they are copied into
    // QStrings.
    for (int i = 0; list[i]; ++i) {
        const SANE_Device* d = list[i];
        SaneDeviceInfo info;
        info.name = QString::fromLocal8Bit(d->name);
        info.description = QStringLiteral("%1 %2 (%3)")
                               .arg(QString::fromLocal8Bit(d->vendor), QString::fromLocal8Bit(d->model),
                                    QString::fromLocal8Bit(d->type));
        devices << info;
    }
    return devices;
}

bool SaneScanner::Scan(const QString& device, Bitmap24& out, QString* error, const std::function<void()>& pump)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!m_started)
        return fail(QStringLiteral("SANE is not started"));
    SANE_Handle handle = nullptr;
    SANE_Status status = m_api->open(device.toLocal8Bit().constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        return fail(QString::fromLocal8Bit(m_api->strstatus(status)));

    QList<SaneFrameData> frames;
    QString reason;
    std::vector<SANE_Byte> buffer(64 * 1024);
    bool lastFrame = false;
    // One round per frame: a grey or RGB scan normally needs one, a three-pass scan three. The
    // loop ends at the frame SANE marks as last or at the first error text.
    while (!lastFrame && reason.isEmpty()) {
        status = m_api->start(handle);
        SANE_Parameters p {};
        if (status == SANE_STATUS_GOOD)
            status = m_api->get_parameters(handle, &p);
        if (status != SANE_STATUS_GOOD) {
            reason = QString::fromLocal8Bit(m_api->strstatus(status));
            break;
        }
        SaneFrameData frame;
        frame.format = p.format;
        frame.depth = p.depth;
        frame.bytesPerLine = p.bytes_per_line;
        frame.pixelsPerLine = p.pixels_per_line;
        lastFrame = p.last_frame;
        for (;;) {
            SANE_Int length = 0;
            status = m_api->read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
            // Stored before the status is looked at, so bytes that come with a final status are
            // kept. A read may return less than the 65536 bytes asked for, and need not end at a
            // line boundary.
            if (length > 0)
                frame.bytes.append(reinterpret_cast<const char*>(buffer.data()), length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                reason = QString::fromLocal8Bit(m_api->strstatus(status));
                break;
            }
            if (pump)
                pump();
        }
        frames << frame;
    }
    // SANE wants sane_cancel after a completed scan as well as a broken one, and before the handle
    // is closed. Errors inside the loop are kept in reason rather than returned at once, so that
    // they pass through here.
    m_api->cancel(handle);
    m_api->close(handle);
    if (!reason.isEmpty())
        return fail(reason);
    if (!FramesToBitmap(frames, out))
        return fail(QStringLiteral("unsupported picture from the scanner"));
    return true;
}

bool FramesToBitmap(const QList<SaneFrameData>& frames, Bitmap24& out)
{
    if (frames.isEmpty())
        return false;
    const SaneFrameData& first = frames.first();
    if (first.bytesPerLine <= 0 || first.pixelsPerLine <= 0 || (first.depth != 1 && first.depth != 8 && first.depth != 16))
        return false;
    const int width = first.pixelsPerLine;
    // The height comes from the bytes received, since SANE may not know the line count in advance.
    // An incomplete last line is dropped: 1000 bytes at 300 per line make 3 lines.
    const int height = int(first.bytes.size() / first.bytesPerLine);
    if (height <= 0)
        return false;
    // Every frame must share the first one's layout and have at least its lines; extra lines are
    // ignored. The bytesPerLine comparison comes first, so the division cannot be by zero.
    for (const SaneFrameData& f : frames)
        if (f.bytesPerLine != first.bytesPerLine || f.pixelsPerLine != width || f.depth != first.depth
            || f.bytes.size() / f.bytesPerLine < height)
            return false;

    Bitmap24 bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bitmap.row(y);
        for (const SaneFrameData& f : frames) {
            const char* line = f.bytes.constData() + qsizetype(y) * f.bytesPerLine;
            for (int x = 0; x < width; ++x) {
                uint8_t* px = row + 3 * x;
                switch (f.format) {
                case SANE_FRAME_GRAY:
                    px[0] = px[1] = px[2] = sampleAt(f, line, x);
                    break;
                case SANE_FRAME_RGB:
                    if (f.depth == 1)
                        return false;
                    // Bitmap24 keeps blue first while SANE sends red first, so the order is
                    // reversed: pixel 2 reads samples 6, 7 and 8 into bytes 2, 1 and 0.
                    px[2] = sampleAt(f, line, 3 * x);
                    px[1] = sampleAt(f, line, 3 * x + 1);
                    px[0] = sampleAt(f, line, 3 * x + 2);
                    break;
                // Each colour pass fills just its own byte of the pixel, so the three passes may
                // come in any order.
                case SANE_FRAME_RED: px[2] = sampleAt(f, line, x); break;
                case SANE_FRAME_GREEN: px[1] = sampleAt(f, line, x); break;
                case SANE_FRAME_BLUE: px[0] = sampleAt(f, line, x); break;
                default: return false;
                }
            }
        }
    }
    // Replaced only once the whole picture is built; a false return leaves the caller's bitmap as
    // it was.
    out = std::move(bitmap);
    return true;
}
