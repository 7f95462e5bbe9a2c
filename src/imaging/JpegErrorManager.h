#pragma once
// libjpeg error handling shared by the JPEG decoder and encoder: errors jump
// back to the setjmp of the running call (libjpeg's default would exit the
// program), warnings that mean damaged picture data are turned into errors,
// and nothing is printed. Only for JpegDecoder.cpp and JpegEncoder.cpp.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    // Why the last call failed, as libjpeg words it.
    char reason[JMSG_LENGTH_MAX];
};

// Prepares the manager; the result goes into the codec struct's err field
// before jpeg_create_*.
jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager& manager);

// Fails the running call with the given reason (from a callback of ours).
[[noreturn]] void FailJpeg(j_common_ptr codec, const char* reason);
