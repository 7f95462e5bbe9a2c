#include "core/TfrmSplash.h"

#include "core/CLLang.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The start-up picture, drawn once: a night-blue field with a lens and the name.
QPixmap splashPicture()
{
    QPixmap pixmap(348, 250);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 250);
    sky.setColorAt(0, QColor(18, 42, 84));
    sky.setColorAt(1, QColor(58, 110, 165));
    p.fillRect(pixmap.rect(), sky);
    const QPointF centre(174, 95);
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40 + i * 30));
        p.drawEllipse(centre, 60.0 - i * 13, 60.0 - i * 13);
    }
    p.setBrush(QColor(255, 210, 90));
    p.drawEllipse(centre + QPointF(-12, -12), 7.0, 7.0);
    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 165, 348, 60), Qt::AlignCenter, QStringLiteral("Pictrova"));
    return pixmap;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(348, 345);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    imgSplash = Named(new QLabel(this), "imgSplash");
    imgSplash->setPixmap(splashPicture());
    layout->addWidget(imgSplash);
    lbVersao = Named(new QLabel(QStringLiteral("versão 2.5 Build 722"), this), "lbVersao");
    lbAditivada = Named(new QLabel(QStringLiteral("Esta versão está aditivada com o assistente de ajustes Clarivo"), this), "lbAditivada");
    lbAditivada->setWordWrap(true);
    const QString site = GetText(QStringLiteral("6000"), QStringLiteral("1601"));
    lbSite = Named(new QLabel(QStringLiteral("<a href=\"site\">%1</a>").arg(site.toHtmlEscaped()), this), "lbSite");
    lbSite->setCursor(Qt::PointingHandCursor);
    connect(lbSite, &QLabel::linkActivated, this, [] {
        if (TdtmPrincipal* dm = dtmPrincipal())
            dm->OpenInBrowser(GetText(QStringLiteral("6000"), QStringLiteral("1601")));
    });
    for (QLabel* label : {lbVersao, lbAditivada, lbSite}) {
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(8, 0, 8, 0);
        layout->addWidget(label);
    }
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSplash::ShowAbout()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Sobre o Pictrova"));
    setFixedSize(348, 377);
    show();
    raise();
    activateWindow();
}

void TfrmSplash::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void TfrmSplash::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
