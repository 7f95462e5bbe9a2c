/*
 * Lets the user pick a folder and returns its path. Every choice passes through FolderSelected,
 * which stores the path, shows it and enables OK; the tree reaches it through currentChanged, and
 * the new-folder button calls it directly. As OK starts disabled and only that method enables it,
 * Execute returns an empty string only when the form was not confirmed.
 */
#include "viewer/TfrmBrowseDir.h"

#include "core/CLLang.h"
#include "core/Messages.h"
#include "core/CentreOnScreen.h"
#include "core/Tags.h"
#include "platform/Dialogs.h"
#include "viewer/FolderTreeModel.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString Text(int number)
{
    return GetText(QStringLiteral("6000"), QString::number(number));
}

// A new folder's name: one plain name, never a path or a step out of the folder.
bool IsPlainName(const QString& name)
{
    // "fotos" passes; ".." and "a/b" do not. The slash test also stops absolute names, which
    // QDir::filePath would return as they are, ignoring the chosen folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

TfrmBrowseDir::TfrmBrowseDir(QWidget* parent) : TfrmPrincipal(parent)
{
    setObjectName(QStringLiteral("frmBrowseDir"));
    setWindowTitle(QStringLiteral("Selecione uma pasta"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    SetPlacementEnabled(false);
    resize(380, 460);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton(QStringLiteral("&Nova pasta"), this), "BitBtn1");
    lbPasta = Named(new QLabel(QStringLiteral("Nenhuma pasta está selecionada"), this), "lbPasta");
    lbPasta->setWordWrap(true);
    top->addWidget(BitBtn1);
    top->addWidget(lbPasta, 1);
    layout->addLayout(top);

    m_model = new QFileSystemModel(this);
    // Folders as a file manager lists them: hidden ones (".cache", ...) left out.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model does not take ownership of the provider, so the shared one must outlive it.
    m_model->setIconProvider(FolderIconProvider::Shared());
    // The model loads no folders until a root path is set.
    m_model->setRootPath(QDir::rootPath());
    tvPastas = Named(new QTreeView(this), "tvPastas");
    tvPastas->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        tvPastas->hideColumn(column);
    tvPastas->header()->hide();
    const QModelIndex home = m_model->index(QDir::homePath());
    tvPastas->expand(home);
    tvPastas->scrollTo(home);
    layout->addWidget(tvPastas, 1);

    auto* bottom = new QHBoxLayout;
    btnOk = Named(new QPushButton(QStringLiteral("&OK"), this), "btnOk");
    btnOk->setEnabled(false);
    btnCancelar = Named(new QPushButton(QStringLiteral("&Cancelar"), this), "btnCancelar");
    bottom->addStretch(1);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancelar);
    layout->addLayout(bottom);

    // Must follow setModel, which gives the tree a new selection model; a connection made earlier
    // would stay on the old one.
    connect(tvPastas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { FolderSelected(m_model->filePath(index)); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmBrowseDir::FormShow()
{
    CentreOnScreen(this);
}

QString TfrmBrowseDir::Execute(QWidget* parent)
{
    TfrmBrowseDir dialog(parent);
    return dialog.ShowModal() == mrOk ? dialog.ChosenFolder() : QString();
}

void TfrmBrowseDir::SelectFolder(const QString& path)
{
    tvPastas->setCurrentIndex(m_model->index(path));
}

void TfrmBrowseDir::FolderSelected(const QString& path)
{
    // An invalid index has an empty path; the earlier choice then stands.
    if (path.isEmpty())
        return;
    m_chosen = path;
    lbPasta->setText(path);
    btnOk->setEnabled(true);
}

void TfrmBrowseDir::BitBtn1Click()
{
    const std::optional<QString> name = platform::dialogs().inputBox(this, Text(117), Text(118), QString());
    if (!name || name->isEmpty())
        return;
    const QString folder = QDir(m_chosen).filePath(*name);
    // With nothing chosen, QDir would stand for the current directory, so the empty check has to
    // come before mkdir. mkdir makes one level and also fails when the folder already exists.
    if (m_chosen.isEmpty() || !IsPlainName(*name) || !QDir().mkdir(folder)) {
        ShowError(Text(119));
        return;
    }
    // The second call sets the choice even if the tree sends no currentChanged for the new folder.
    SelectFolder(folder);
    FolderSelected(QDir::cleanPath(folder));
}
