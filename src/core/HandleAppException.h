#pragma once
// The application-wide filter for exceptions that escape an event handler.
#include <QApplication>
#include <QString>

class QObject;

// Messages holding "cess", "invalid", "xternal", "erro" or "focus" (any case)
// are swallowed; any other one raised while a control handled an event is
// shown as an error box "<control name> <message>"; with no control as sender
// nothing is shown. Never throws.
void HandleAppException(QObject* sender, const QString& message);

// Switches the filter on or off for PictrovaApplication (the data module does).
void InstallAppExceptionHandler(bool installed);

// QApplication whose event dispatch runs every handler under the filter, so an
// exception never ends the program.
class PictrovaApplication : public QApplication {
public:
    PictrovaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
