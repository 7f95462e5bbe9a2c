/*
 * Reads the tips file once, in the constructor, and keeps its lines in m_lines for the life of the
 * window. ShowTip picks a line by index and records it in m_current; closeEvent uses that index to
 * mark the line when the box is ticked. The file is then rewritten whole from m_lines, so list
 * positions must stay equal to line numbers.
 */
#include "viewer/TfrmDicasDeUso.h"

#include "core/ConfigStore.h"
#include "core/SafeWrite.h"
#include "core/Tags.h"
#include "core/TextCodec.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString NoMoreMark = QStringLiteral("%%no%%");
}

TfrmDicasDeUso::TfrmDicasDeUso(QWidget* parent) : TfrmPrincipal(parent, 6100)
{
    setObjectName(QStringLiteral("frmDicasDeUso"));
    setWindowTitle(QStringLiteral("Dica do sistema"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(420, 160);

    auto* layout = new QVBoxLayout(this);
    lbMessage = Named(new QLabel(this), "lbMessage");
    lbMessage->setWordWrap(true);
    lbMessage->setMargin(10);
    lbMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbMessage->setAutoFillBackground(true);
    QPalette band = lbMessage->palette();
    band.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xDC));
    band.setColor(QPalette::WindowText, Qt::black);
    lbMessage->setPalette(band);
    layout->addWidget(lbMessage, 1);

    auto* bottom = new QHBoxLayout;
    ckbNoMore = Named(new QCheckBox(QStringLiteral("Não exibir mais esta mensagem "), this), "ckbNoMore", 3);
    btnFechar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnFechar", 2);
    bottom->addWidget(ckbNoMore, 1);
    bottom->addWidget(btnFechar);
    layout->addLayout(bottom);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);

    bool ok = false;
    const QString text = ReadTextFile(TipsFilePath(), &ok);
    if (ok)
        m_lines = SplitLines(text);
    else
        m_loadError = QStringLiteral("Não foi possível ler o arquivo %1.").arg(TipsFilePath());
}

QString TfrmDicasDeUso::TipsFilePath()
{
    return AppFolder() + QStringLiteral("usagetips.txt");
}

void TfrmDicasDeUso::ShowTip(int n)
{
    // A refused tip leaves the window, its text and m_current untouched, so callers need no range
    // check of their own.
    if (n < 0 || n >= m_lines.size() || m_lines.at(n).contains(NoMoreMark))
        return;
    const QString& line = m_lines.at(n);
    const int hash = line.indexOf(QLatin1Char('#'));
    // For "12#Use F5", hash is 2 and the text shown is "Use F5". A line without "#" is shown
    // whole, and a second "#" stays in the text.
    lbMessage->setText(hash < 0 ? line : line.mid(hash + 1));
    m_current = n;
    show();
    raise();
}

void TfrmDicasDeUso::SwitchOffCurrentTip()
{
    if (m_current < 0 || m_current >= m_lines.size())
        return;
    // Marking the line in memory also makes ShowTip refuse it for the rest of this run, whether or
    // not the write succeeds.
    m_lines[m_current].prepend(NoMoreMark);
    // A failed write leaves the file as it was: the tip comes back next run.
    WriteFileSafely(TipsFilePath(), (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), false);
}

void TfrmDicasDeUso::closeEvent(QCloseEvent* event)
{
    // The box is read before it is cleared below. Since the window is reused, a tick left behind
    // would switch off the next tip as well.
    if (ckbNoMore->isChecked())
        SwitchOffCurrentTip();
    lbMessage->clear();
    ckbNoMore->setChecked(false);
    TfrmPrincipal::closeEvent(event);
}
