#include "core/LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>
#include <sys/stat.h>

void LoadLocalTimeZoneOnce()
{
    struct stat info {};
    if (qEnvironmentVariableIsSet("TZ") || ::stat("/etc/localtime", &info) != 0)
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}
