/*
 * Counts the program's closes in a small text file and asks for feedback at a few of them.
 * RunAtClose drives it: CountClose reads the stored number, writes the next one and tells whether
 * a prompt is due, then the window runs modally and StopAsking is read from it. A yes overwrites
 * the counter with 1000, which lies above the limit CountClose tests and so ends both counting and
 * asking.
 */
#include "viewer/TfrmSurvey.h"

#include "core/ConfigStore.h"
#include "core/SafeWrite.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "core/TextCodec.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int NeverAgain = 1000;

void WriteCounter(int count)
{
    WriteFileSafely(TfrmSurvey::CounterFilePath(), QByteArray::number(count) + "\r\n", false);
}

} // namespace

TfrmSurvey::TfrmSurvey(QWidget* parent) : TfrmPrincipal(parent)
{
    setObjectName(QStringLiteral("frmSurvey"));
    setWindowTitle(QStringLiteral("Pesquisa de opinião"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(this);
    lbTexto = Named(new QLabel(QStringLiteral("Ajude a melhorar o Pictrova: conte o que você achou do programa "
                                              "respondendo a algumas perguntas rápidas."),
                               this),
                    "lbTexto");
    lbTexto->setWordWrap(true);
    lbTexto->setFixedWidth(360);
    layout->addWidget(lbTexto);
    btnResponder = Named(new QPushButton(QStringLiteral("&Responder à pesquisa de opinião"), this), "btnResponder");
    layout->addWidget(btnResponder);
    ckbNaoAbrir = Named(new QCheckBox(QStringLiteral("Não abrir mais esta janela de solicitação"), this), "ckbNaoAbrir");
    layout->addWidget(ckbNaoAbrir);
    auto* bottom = new QHBoxLayout;
    btnFechar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnFechar");
    bottom->addStretch(1);
    bottom->addWidget(btnFechar);
    layout->addLayout(bottom);

    connect(btnResponder, &QPushButton::clicked, this, [this] {
        // Set before close() because RunAtClose reads it after the modal run; the click counts
        // whether or not the page opens.
        m_answered = true;
        PageOpener()(SurveyPage());
        close();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

bool TfrmSurvey::StopAsking() const
{
    return m_answered || ckbNaoAbrir->isChecked();
}

QString TfrmSurvey::CounterFilePath()
{
    return AppFolder() + QStringLiteral("survey.ini");
}

QString TfrmSurvey::SurveyPage()
{
    return QUrl::fromLocalFile(AppFolder() + QStringLiteral("help/pesquisa.html")).toString();
}

// Hands out a reference to one static object, so an assignment through it changes what later
// clicks call.
std::function<void(const QString&)>& TfrmSurvey::PageOpener()
{
    static std::function<void(const QString&)> opener = [](const QString& address) {
        if (TdtmPrincipal* dm = dtmPrincipal())
            dm->OpenInBrowser(address);
    };
    return opener;
}

int TfrmSurvey::StoredCount()
{
    // With no lines, value(0) gives an empty string, which toInt rejects like other text that is
    // not a number; both count as 0.
    bool ok = false;
    const int count = ReadTextLines(CounterFilePath()).value(0).trimmed().toInt(&ok);
    return ok ? count : 0;
}

bool TfrmSurvey::CountClose()
{
    const int stored = StoredCount();
    // A stored 100 still becomes 101; from 101 on the file is left alone, so 1000 stays.
    if (stored > 100)
        return false;
    const int count = stored + 1;
    WriteCounter(count);
    return count == 1 || count == 3 || count == 5 || count == 10;
}

void TfrmSurvey::RunAtClose(QWidget* parent)
{
    if (!CountClose())
        return;
    // This close is already counted, so a prompt merely dismissed at 3 returns at 5.
    TfrmSurvey prompt(parent);
    prompt.ShowModal();
    if (prompt.StopAsking())
        WriteCounter(NeverAgain);
}
