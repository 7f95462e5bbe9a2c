#pragma once
// The scanner chooser: the devices SANE found, one of which the user picks
// ("&Salvar" takes the selected one; "&Cancelar" or closing takes none).
#include "core/TfrmMatrizDialog.h"

#include <QStringList>

class QListWidget;

class TfrmScannerSource : public TfrmMatrizDialog {
    Q_OBJECT
public:
    explicit TfrmScannerSource(const QStringList& devices, QWidget* parent = nullptr);

    QListWidget* lstSources = nullptr;

    // Shows the chooser modally; the index chosen, -1 when cancelled.
    static int Choose(const QStringList& devices, QWidget* parent = nullptr);
};
