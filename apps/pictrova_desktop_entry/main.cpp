// Build tool for `cmake --install`: prints the desktop entry that starts the
// program at the given path (the installed one).
#include "platform/DesktopEntry.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pictrova_desktop_entry PROGRAM_PATH\n");
        return 2;
    }
    const QByteArray text = platform::desktopEntryText(QString::fromLocal8Bit(argv[1]));
    return std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout)
                   == static_cast<std::size_t>(text.size())
               ? 0
               : 1;
}
