#include "viewer/TfrmScannerSource.h"

#include "core/Tags.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// A section of its own in the language file: section "0" is shared by windows
// whose first show writes their own caption there.
TfrmScannerSource::TfrmScannerSource(const QStringList& devices, QWidget* parent) : TfrmMatrizDialog(parent, 1300)
{
    setObjectName(QStringLiteral("frmScannerSource"));
    setWindowTitle(QStringLiteral("Selecionar scanner"));
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(new QLabel(QStringLiteral("Escolha o scanner:"), Body()));
    lstSources = Named(new QListWidget(Body()), "lstSources");
    lstSources->addItems(devices);
    lstSources->setCurrentRow(devices.isEmpty() ? -1 : 0);
    layout->addWidget(lstSources);
    btnSalvar->setText(QStringLiteral("&Escanear"));
    connect(lstSources, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(420, 260);
}

int TfrmScannerSource::Choose(const QStringList& devices, QWidget* parent)
{
    TfrmScannerSource chooser(devices, parent);
    if (chooser.ShowModal() != mrOk)
        return -1;
    return chooser.lstSources->currentRow();
}
