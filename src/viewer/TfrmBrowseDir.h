#pragma once
// "Selecione uma pasta": a folder tree from the file system's root with the
// home folder opened; the chosen folder is the one shown in lbPasta, and "&OK"
// stays disabled until there is one. "&Nova pasta" creates a folder inside
// the selected one and selects it.
#include "core/TfrmPrincipal.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class TfrmBrowseDir : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmBrowseDir(QWidget* parent = nullptr);

    // Modal; the chosen folder on OK, else "".
    static QString Execute(QWidget* parent = nullptr);

    QString ChosenFolder() const { return m_chosen; }
    // Selects a folder in the tree as a click would.
    void SelectFolder(const QString& path);
    void BitBtn1Click();

    QPushButton* BitBtn1 = nullptr; // "&Nova pasta"
    QLabel* lbPasta = nullptr;
    QTreeView* tvPastas = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void FormShow() override;

private:
    void FolderSelected(const QString& path);

    QFileSystemModel* m_model = nullptr;
    QString m_chosen;
};
