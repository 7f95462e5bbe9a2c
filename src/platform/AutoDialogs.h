#pragma once
#include "platform/Dialogs.h"

namespace platform {

// Unattended runs (black-box tests of the programs): every dialog is answered
// at once with its first button (OK or Yes), choosers are cancelled, and each
// dialog is appended as one line "kind|caption|text" (line breaks as "\n") to
// the log file named by the environment variable PICTROVA_DIALOG_LOG.
class AutoDialogs : public DialogProvider {
public:
    explicit AutoDialogs(QString logPath);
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
    void log(const QString& kind, const QString& caption, const QString& text);
    QString m_logPath;
};

} // namespace platform
