/*
 * Lays out a fixed window of 230 by 70 pixels, with a picture on the left and one line of text
 * beside it, and centres it when FormShow runs; both labels are children of the window, which
 * deletes them.
 */
#include "batch/TfrmProgressNoTime.h"

#include "core/CentreOnScreen.h"
#include "batch/ProgressPictures.h"
#include "core/Tags.h"

#include <QLabel>

TfrmProgressNoTime::TfrmProgressNoTime(QWidget* parent) : TfrmPrincipal(parent, 600)
{
    setObjectName(QStringLiteral("frmProgressNoTime"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    SetPlacementEnabled(false);
    setFixedSize(230, 70);
    Animate1 = Named(new QLabel(this), "Animate1");
    Animate1->setPixmap(OpeningPicture());
    Animate1->setGeometry(8, 10, 80, 50);
    lbOperation = Named(new QLabel(QStringLiteral("Abrindo..."), this), "lbOperation");
    lbOperation->setGeometry(100, 25, 120, 20);
}

void TfrmProgressNoTime::FormShow()
{
    CentreOnScreen(this);
}
