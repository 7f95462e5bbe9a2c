#pragma once
// Every message box, input box and file, folder or colour chooser of both
// programs goes through the provider installed here. The application uses the
// Qt provider; tests install a ScriptedDialogs that answers and records.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class DialogProvider {
public:
    virtual ~DialogProvider() = default;

    // A modal message box; returns the button pressed (Cancel/No when closed).
    virtual Answer messageBox(QWidget* parent, const QString& caption, const QString& text,
                              BoxIcon icon, BoxButtons buttons) = 0;
    // A one-line input box; empty optional when cancelled.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& caption,
                                            const QString& prompt, const QString& value) = 0;
    // File choosers; the empty text when cancelled. filter uses Qt's "Name (*.a *.b);;..." form.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& file,
                                 const QString& filter) = 0;
    // The save chooser for callers that ask themselves before replacing an
    // existing file (the chooser does not ask as well).
    virtual QString saveFileNameUnconfirmed(QWidget* parent, const QString& caption, const QString& file,
                                            const QString& filter)
    {
        return saveFileName(parent, caption, file, filter);
    }
    virtual QString folderName(QWidget* parent, const QString& caption, const QString& folder) = 0;
    virtual std::optional<QColor> colour(QWidget* parent, const QColor& initial) = 0;
};

// The provider in force. Without one installed: PICTROVA_DIALOG_LOG set in the
// environment selects the unattended provider (see AutoDialogs), else Qt's.
DialogProvider& dialogs();
// Installs a provider (not owned); nullptr returns to the default.
void setDialogProvider(DialogProvider* provider);

// A plain message box: no caption, no icon, OK only.
void showPlainMessage(const QString& text);

} // namespace platform
