/*
 * Shows the dialogs with Qt's own widgets and translates between the platform's types and Qt's.
 * Message boxes take the longest path: icon and buttons are mapped, the box is widened to its
 * text, the buttons are relabelled, and the result of the modal run is mapped back to an answer.
 * The input and colour dialogs turn a cancel into an empty optional, while the file and folder
 * choosers pass on the empty string Qt returns.
 */
#include "platform/QtDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace platform {

namespace {

QMessageBox::Icon toQt(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    // Leaves the switch for the return below, which also serves a value without a case.
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// A message box as wide as its caption needs (the window manager cuts a title
// longer than the box) and wide enough for a question to wrap at words rather
// than in narrow lines; at most two thirds of the screen.
void sizeToText(QMessageBox& box, const QString& caption, const QString& text)
{
    const QFontMetrics metrics(box.font());
    // The caption is measured in the box's font, not the title bar's; the extra 160 pixels leave
    // room around it.
    const int captionWidth = metrics.horizontalAdvance(caption) + 160;
    int lineWidth = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lineWidth = std::max(lineWidth, metrics.horizontalAdvance(line));
    // The fixed width stands in when the box has no screen to ask.
    const int screenWidth = box.screen() ? box.screen()->availableGeometry().width() : 1024;
    // The longest line counts for at most 520 pixels, so longer ones wrap. A caption of 100 pixels
    // asks for 260 and a line of 700 asks for 520 + 100 = 620, so 620 wins; on a screen 800 wide
    // the limit of 533 applies instead.
    const int wanted = std::min({std::max(captionWidth, std::min(lineWidth, 520) + 100), screenWidth * 2 / 3});
    // The width is forced from inside the layout, by a spacer of no height in a new last row
    // across all columns. The layout takes ownership of it; with another kind of layout the box
    // keeps its usual size.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

Answer QtDialogs::messageBox(QWidget* parent, const QString& caption, const QString& text,
                             BoxIcon icon, BoxButtons buttons)
{
    QMessageBox box(toQt(icon), caption, text, toQt(buttons), parent);
    // Runs after the constructor, which has set up the text and buttons, and before exec shows the
    // box.
    sizeToText(box, caption, text);
    // Portuguese button captions, as the rest of the interface.
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
    // A button that was not asked for comes back null, hence the test around each caption.
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: break;
    }
    // Cancel arrives here through the default case, as does any other result. A Yes/No box has no
    // Cancel to report, so it gives No.
    return buttons == BoxButtons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    // The flag, not the text, tells a cancel from an empty input that was accepted with OK.
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& file,
                                const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, file, filter);
}

QString QtDialogs::saveFileNameUnconfirmed(QWidget* parent, const QString& caption, const QString& file,
                                           const QString& filter)
{
    // The null argument is the optional slot for the chosen filter; it is passed only to reach the
    // options, where Qt's overwrite question is turned off.
    return QFileDialog::getSaveFileName(parent, caption, file, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::folderName(QWidget* parent, const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

std::optional<QColor> QtDialogs::colour(QWidget* parent, const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

} // namespace platform
