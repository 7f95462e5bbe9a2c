#include "imaging/JpegErrorManager.h"

#include <cstring>
#include <jerror.h>

namespace {

JpegErrorManager& managerOf(j_common_ptr codec)
{
    // pub is the first member, so the error_mgr pointer is the manager's.
    return *reinterpret_cast<JpegErrorManager*>(codec->err);
}

[[noreturn]] void jumpBack(j_common_ptr codec)
{
    JpegErrorManager& m = managerOf(codec);
    if (m.reason[0] == '\0')
        (*codec->err->format_message)(codec, m.reason);
    std::longjmp(m.jump, 1);
}

void onError(j_common_ptr codec)
{
    jumpBack(codec);
}

// Warnings (level -1) that mean the entropy-coded data is cut short or
// damaged: decoding would go on and fill the rest of the picture with grey,
// which a later save would write over the original photo.
bool isDamage(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_ARITH_BAD_CODE: // arithmetic-coded data that decodes past a block's end
        return true;
    default:
        return false;
    }
}

void onMessage(j_common_ptr codec, int level)
{
    if (level == -1 && isDamage(codec->err->msg_code))
        jumpBack(codec);
}

void silent(j_common_ptr) {}

} // namespace

jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager& manager)
{
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = onError;
    manager.pub.emit_message = onMessage;
    manager.pub.output_message = silent;
    manager.reason[0] = '\0';
    return &manager.pub;
}

void FailJpeg(j_common_ptr codec, const char* reason)
{
    JpegErrorManager& m = managerOf(codec);
    std::strncpy(m.reason, reason, sizeof m.reason - 1);
    m.reason[sizeof m.reason - 1] = '\0';
    std::longjmp(m.jump, 1);
}
