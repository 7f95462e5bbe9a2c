/*
 * Implements the DialogProvider interface with Qt's own modal dialogs. The class adds no data
 * members, so calls share no state through it and each one depends on its arguments. Each method
 * takes the parent widget first and hands the user's choice back as its return value.
 */
#pragma once
#include "platform/Dialogs.h"

namespace platform {

// The real dialogs: QMessageBox, QInputDialog, QFileDialog, QColorDialog.
class QtDialogs : public DialogProvider {
public:
    Answer messageBox(QWidget* parent, const QString& caption, const QString& text,
                      BoxIcon icon, BoxButtons buttons) override;
    // The optional separates a cancelled box from an accepted empty text.
    std::optional<QString> inputBox(QWidget* parent, const QString& caption,
                                    const QString& prompt, const QString& value) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& file,
                         const QString& filter) override;
    QString saveFileNameUnconfirmed(QWidget* parent, const QString& caption, const QString& file,
                                    const QString& filter) override;
    QString folderName(QWidget* parent, const QString& caption, const QString& folder) override;
    std::optional<QColor> colour(QWidget* parent, const QColor& initial) override;
};

} // namespace platform
