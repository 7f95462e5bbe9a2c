#pragma once
// Test double for the dialog seam: answers from queues and records every call.
// It installs itself on construction and restores the default on destruction.
#include "platform/Dialogs.h"

#include <QList>
#include <deque>

namespace platform {

struct RecordedDialog {
    QString kind;      // "message", "input", "open", "save", "folder", "colour"
    QString caption;
    QString text;      // message text, prompt, or the file or folder a chooser starts at
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
};

class ScriptedDialogs : public DialogProvider {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Queued answers, consumed in order. Without one queued: message boxes answer
    // Ok (Yes for question boxes), input boxes and choosers are cancelled.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> files;       // open/save/folder choosers
    std::deque<std::optional<QColor>> colours;

    QList<RecordedDialog> shown;
    // The texts of the message boxes shown, in order.
    QStringList messages() const;

    Answer messageBox(QWidget* parent, const QString& caption, const QString& text,
                      BoxIcon icon, BoxButtons buttons) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& caption,
                                    const QString& prompt, const QString& value) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& file,
                         const QString& filter) override;
    QString folderName(QWidget* parent, const QString& caption, const QString& folder) override;
    std::optional<QColor> colour(QWidget* parent, const QColor& initial) override;

private:
    QString nextFile(const QString& kind, const QString& caption, const QString& proposed);
};

} // namespace platform
