#pragma once
// Fills the placeholders of an interface text: each "%s" or "%d", in order,
// takes the next argument; "%%" is a percent sign. Missing arguments leave the
// placeholder as it is, extra ones are ignored.
#include <QString>
#include <QStringList>

QString FormatText(const QString& format, const QStringList& args);
