/*
 * Lists the macros of a group, shows what each one does, and runs, deletes or renames them. The
 * group in cbGrupo and the name in the list together give the path of each macro file and of its
 * example picture, so the list is read again from the folder after every change of group or files.
 * Running a macro loads its steps into the area's recorder and plays them from there. Each way of
 * closing the dialog ends in done, which stores the chosen group.
 */
#include "editor/window/macro/TfrmEditorMacroExec.h"

#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/FileTransfer.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "core/TextCodec.h"
#include "editor/CLayerArea.h"
#include "editor/EditorMacroFolders.h"
#include "imaging/JpegDecoder.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label has this fixed size, and pictures are scaled to fit inside it.
constexpr int kExampleWidth = 240;
constexpr int kExampleHeight = 180;

QString MacroText(const char* number)
{
    return GetText(QStringLiteral("6000"), QLatin1String(number));
}

// The first two lines of a macro file (only its start is read).
QStringList HeadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first 4096 bytes are decoded, which keeps a click quick on a long macro; a
    // description reaching past them would be cut. The result may hold fewer than two lines.
    return SplitLines(DecodeText(file.read(4096))).mid(0, 2);
}

QPixmap PicturePixmap(const QString& path)
{
    Bitmap24 picture;
    // A picture that cannot be decoded gives a null pixmap, which leaves the label empty instead
    // of raising an error.
    if (!DecodeJpegFile(path, picture).ok)
        return {};
    // The smaller scale wins: a 1600 x 900 picture becomes 240 x 135, and a 300 x 600 one becomes
    // 90 x 180.
    return QPixmap::fromImage(picture.toQImage())
        .scaled(kExampleWidth, kExampleHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TfrmEditorMacroExec::TfrmEditorMacroExec(CLayerArea& area, QWidget* parent, const QString& baseFolder)
    : QDialog(parent), m_area(area), m_base(baseFolder.isEmpty() ? EditorMacroFolders::BaseFolder() : baseFolder)
{
    setObjectName(QStringLiteral("frmEditorMacroExec"));
    setWindowTitle(QStringLiteral("Execução de Macros"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    lbGrupo = Named(new QLabel(QStringLiteral("Grupo:"), this), "lbGrupo");
    cbGrupo = Named(new QComboBox(this), "cbGrupo");
    lbGrupo->setBuddy(cbGrupo);
    lstMacros = Named(new QListWidget(this), "lstMacros");
    // Several macros can be selected for deleting; running and renaming still work on a single
    // one.
    lstMacros->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbDescricaoTitulo = Named(new QLabel(QStringLiteral("Descrição"), this), "lbDescricaoTitulo");
    lbDescricao = Named(new QLabel(this), "lbDescricao");
    lbDescricao->setWordWrap(true);
    lbDescricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDescricao->setFrameShape(QFrame::StyledPanel);
    lbDescricao->setMinimumHeight(60);
    lbExemploTitulo = Named(new QLabel(QStringLiteral("Exemplo:"), this), "lbExemploTitulo");
    imgExemplo = Named(new QLabel(this), "imgExemplo");
    imgExemplo->setFixedSize(kExampleWidth, kExampleHeight);
    imgExemplo->setAlignment(Qt::AlignCenter);
    imgExemplo->setFrameShape(QFrame::StyledPanel);
    btnExecutar = Named(new QPushButton(QStringLiteral("&Executar"), this), "btnExecutar");
    btnExcluir = Named(new QPushButton(QStringLiteral("&Excluir"), this), "btnExcluir");
    btnRenomear = Named(new QPushButton(QStringLiteral("&Renomear"), this), "btnRenomear");
    btnFechar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnFechar");

    auto* left = new QVBoxLayout;
    left->addWidget(lbGrupo);
    left->addWidget(cbGrupo);
    left->addWidget(lstMacros);
    auto* right = new QVBoxLayout;
    right->addWidget(lbDescricaoTitulo);
    right->addWidget(lbDescricao);
    right->addWidget(lbExemploTitulo);
    right->addWidget(imgExemplo);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnExecutar);
    buttons->addWidget(btnExcluir);
    buttons->addWidget(btnRenomear);
    buttons->addStretch();
    buttons->addWidget(btnFechar);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    cbGrupo->addItems(EditorMacroFolders::Groups(m_base));
    const int last = ReadString(QStringLiteral("EDITOR"), QStringLiteral("last_macro_folder"), QStringLiteral("0")).toInt();
    // The stored index may no longer fit the groups found now: with 3 groups, a stored 5 falls
    // back to 0. Text that is not a number also reads as 0.
    cbGrupo->setCurrentIndex(last >= 0 && last < cbGrupo->count() ? last : 0);
    // Called directly because the combo box is connected only below; this way the list is filled
    // once, whichever index was chosen.
    RefreshMacroList();

    connect(cbGrupo, &QComboBox::currentIndexChanged, this, [this] { RefreshMacroList(); });
    connect(lstMacros, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { MacroClicked(item); });
    connect(lstMacros, &QListWidget::itemDoubleClicked, this, [this] { ExecuteSelected(); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { ExecuteSelected(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnRenomear, &QPushButton::clicked, this, [this] { RenameSelected(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmEditorMacroExec::GroupFolder() const
{
    return cbGrupo->currentText();
}

void TfrmEditorMacroExec::RefreshMacroList()
{
    // The description and the picture belong to a macro of the old list, so they go with it.
    lstMacros->clear();
    lbDescricao->clear();
    imgExemplo->clear();
    lstMacros->addItems(EditorMacroFolders::MacroNames(m_base, GroupFolder()));
}

void TfrmEditorMacroExec::MacroClicked(QListWidgetItem* item)
{
    lbDescricao->clear();
    imgExemplo->clear();
    if (!item)
        return;
    const QString name = item->text();
    const QStringList lines = HeadLines(EditorMacroFolders::MacroPath(m_base, GroupFolder(), name));
    // The lines before BEGIN_MACRO are the description and then the example path. A missing line
    // counts as the marker, so a short or unreadable file needs no check of its own. A file
    // starting with "Sepia" and BEGIN_MACRO shows the description and no picture.
    const auto isMarker = [&](int i) {
        return i >= lines.size() || lines[i].contains(QLatin1String("BEGIN_MACRO"), Qt::CaseInsensitive);
    };
    if (isMarker(0))
        return;
    lbDescricao->setText(lines[0]);
    if (isMarker(1))
        return;
    // The example beside the macro; the line in the file names where it
    // was saved, which need not be this computer.
    const QString example = EditorMacroFolders::ExamplePath(m_base, GroupFolder(), name);
    // The file promises an example at this point, so the default picture stands in when none is
    // found beside the macro.
    imgExemplo->setPixmap(PicturePixmap(QFileInfo::exists(example) ? example
                                                                     : EditorMacroFolders::DefaultPicturePath(m_base)));
}

bool TfrmEditorMacroExec::ExecuteSelected()
{
    const QList<QListWidgetItem*> selected = lstMacros->selectedItems();
    if (selected.isEmpty())
        return false;
    CLayerMacro& macro = m_area.Macro();
    // During a recording the steps already recorded must stay, because the macro played now
    // becomes part of them.
    if (!macro.recording)
        macro.ClearSteps();
    // Marks where the loaded steps begin: with 12 steps recorded so far, playing starts at 12 and
    // the user's own steps are not run a second time.
    const int start = macro.StepCount();
    QString error;
    // Only the first selected macro is run. When loading fails the dialog stays open, so another
    // one can be chosen.
    if (!macro.Load(EditorMacroFolders::MacroPath(m_base, GroupFolder(), selected.first()->text()), &error)) {
        ShowError(error);
        return false;
    }
    macro.PlayMacro(start);
    // Sent before the dialog closes, so listeners on the same thread have refreshed their view by
    // the time exec returns.
    emit macroPlayed();
    accept();
    return true;
}

void TfrmEditorMacroExec::DeleteSelected()
{
    const QList<QListWidgetItem*> selected = lstMacros->selectedItems();
    // One question covers the whole selection.
    if (selected.isEmpty() || !AskYesNo(MacroText("3101")))
        return;
    for (const QListWidgetItem* item : selected) {
        QFile::remove(EditorMacroFolders::MacroPath(m_base, GroupFolder(), item->text()));
        // A macro saved without an example has no such file; the removal then just fails, and its
        // result is not used.
        QFile::remove(EditorMacroFolders::ExamplePath(m_base, GroupFolder(), item->text()));
    }
    // The list is read again from the folder, so a file that could not be removed shows up again.
    RefreshMacroList();
}

void TfrmEditorMacroExec::RenameSelected()
{
    // Renaming takes the current item, the one with the keyboard focus, which in a multiple
    // selection need not be the first selected.
    QListWidgetItem* item = lstMacros->currentItem();
    if (!item)
        return;
    const QString old = item->text();
    const std::optional<QString> answer = platform::dialogs().inputBox(this, MacroText("3102"), MacroText("3103"), old);
    // No answer means the box was cancelled; an unchanged name also ends here, before the check
    // below could report the macro as its own duplicate.
    if (!answer || answer->trimmed() == old)
        return;
    const QString name = answer->trimmed();
    QString reason;
    // The name becomes part of a file path, so it is checked before any path is built from it.
    if (!EditorMacroFolders::IsSafeName(name, &reason)) {
        ShowError(reason);
        return;
    }
    const QString group = GroupFolder();
    // Never over another macro: the rename does not replace a file.
    const QString target = EditorMacroFolders::MacroPath(m_base, group, name);
    if (QFileInfo::exists(target)) {
        ShowError(QStringLiteral("Já existe uma macro chamada \"%1\" neste grupo.").arg(name));
        return;
    }
    // The check above gives the clearer message; this call also refuses to replace a target that
    // appeared in between.
    if (!RenameNoReplace(EditorMacroFolders::MacroPath(m_base, group, old), target)) {
        ShowError(QStringLiteral("Não foi possível renomear a macro \"%1\".").arg(old));
        return;
    }
    const QString example = EditorMacroFolders::ExamplePath(m_base, group, old);
    // The example follows the macro because it is looked up by the macro's name. The path written
    // inside the macro file keeps the old name, which does no harm: MacroClicked uses that line
    // only as a sign that an example exists.
    if (QFileInfo::exists(example))
        RenameNoReplace(example, EditorMacroFolders::ExamplePath(m_base, group, name));
    RefreshMacroList();
}

void TfrmEditorMacroExec::done(int result)
{
    // Both accept and reject pass through here, so the group is remembered after running a macro
    // and after just closing. It is stored as a position in the list, not as a name.
    WriteString(QStringLiteral("EDITOR"), QStringLiteral("last_macro_folder"), QString::number(cbGrupo->currentIndex()));
    QDialog::done(result);
}
