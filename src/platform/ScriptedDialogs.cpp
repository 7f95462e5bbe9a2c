/*
 * Plays back scripted answers in place of real dialogs. Construction makes the object the current
 * provider, so callers reach it unknowingly until destruction clears it again. Each dialog method
 * first appends a record to shown, then takes the front of its queue or falls back to a default,
 * so a call is recorded even when nothing was queued.
 */
#include "platform/ScriptedDialogs.h"

namespace platform {

ScriptedDialogs::ScriptedDialogs() { setDialogProvider(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogProvider(nullptr); }

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const auto& d : shown)
        if (d.kind == QLatin1String("message"))
            out << d.text;
    return out;
}

Answer ScriptedDialogs::messageBox(QWidget*, const QString& caption, const QString& text,
                                   BoxIcon icon, BoxButtons buttons)
{
    // Recording comes before the queue is read, so shown keeps the order of the calls.
    shown.append({QStringLiteral("message"), caption, text, icon, buttons});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return (buttons == BoxButtons::YesNo || buttons == BoxButtons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

// The proposed value is neither returned nor recorded. A queued nullopt scripts a cancel in the
// middle of a sequence.
std::optional<QString> ScriptedDialogs::inputBox(QWidget*, const QString& caption,
                                                 const QString& prompt, const QString&)
{
    shown.append({QStringLiteral("input"), caption, prompt});
    if (inputs.empty())
        return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

// Open, save and folder choosers draw on the same queue, so files must be filled in the order the
// choosers will appear, whatever their kind. An empty result means cancelled.
QString ScriptedDialogs::nextFile(const QString& kind, const QString& caption, const QString& proposed)
{
    shown.append({kind, caption, proposed});
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString& folder, const QString&)
{
    return nextFile(QStringLiteral("open"), caption, folder);
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString& file, const QString&)
{
    return nextFile(QStringLiteral("save"), caption, file);
}

QString ScriptedDialogs::folderName(QWidget*, const QString& caption, const QString& folder)
{
    return nextFile(QStringLiteral("folder"), caption, folder);
}

std::optional<QColor> ScriptedDialogs::colour(QWidget*, const QColor&)
{
    shown.append({QStringLiteral("colour"), QString(), QString()});
    if (colours.empty())
        return std::nullopt;
    auto c = colours.front();
    colours.pop_front();
    return c;
}

} // namespace platform
