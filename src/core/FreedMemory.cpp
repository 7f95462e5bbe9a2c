/*
 * Hands free heap pages back through malloc_trim, at once or after a delay.
 */
#include "core/FreedMemory.h"

#include <QCoreApplication>
#include <QTimer>
#include <malloc.h>

void ReturnFreedMemorySoon(int delayMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    static int requests = 0;
    const int request = ++requests;
    // After two calls the first timer finds request 1 against requests 2 and does nothing.
    QTimer::singleShot(delayMs, app, [request] {
        if (request == requests)
            malloc_trim(0);
    });
}

void ReturnFreedMemoryNow()
{
    malloc_trim(0);
}
