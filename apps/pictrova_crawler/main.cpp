// The catalog crawler: "pictrova_crawler run" walks and writes
// "mypicslist.txt"; without "run" it only shows its window.
#include "catalog/crawler/TfrmMain.h"
#include "core/InterfaceLanguage.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Dates in the list and the window as the main program shows them.
    ApplyInterfaceLanguage(app);
    QGuiApplication::setApplicationDisplayName(crawler::TfrmMain::ApplicationTitle());
    // The window decides when the program ends: a walk still on the stack
    // must finish (and show its message) after the window has closed.
    QApplication::setQuitOnLastWindowClosed(false);

    const bool run = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("run");
    crawler::TfrmMain window(run);
    QObject::connect(&window, &crawler::TfrmMain::ProgramEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // Started by the main program to work in the background: minimised.
    if (run)
        window.showMinimized();
    else
        window.show();
    return app.exec();
}
