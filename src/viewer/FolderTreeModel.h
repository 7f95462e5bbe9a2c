#pragma once
// The model of the viewer's folder tree: the file system's folders, read-only
// for Qt's own editing and dropping, so that every rename and move passes the
// window's checks. Node labels are editable in place (except the root): a
// committed edit only reports the wish through renameRequested. Dragged nodes
// carry the folder as a file URL (text/uri-list) for other programs, and a
// mark of their own (kTreeDragFormat) so the window tells a folder dragged
// within the tree from files dragged out of the list.
#include <QFileIconProvider>
#include <QFileSystemModel>

// Icons and type names for folders only. A folder model is told about every
// file of a folder it reads, and hides them; the default provider would look
// each file's type up in the MIME database first (a big folder of photos
// cost more in that than in anything else the tree does).
// One for the whole run: a model's file reader thread may still ask it while
// the model is being destroyed.
class FolderIconProvider : public QFileIconProvider {
public:
    static FolderIconProvider* Shared();
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
    using QFileIconProvider::icon;
};

inline constexpr const char* kTreeDragFormat = "application/x-pictrova-tree-folder";

class FolderTreeModel : public QFileSystemModel {
    Q_OBJECT
public:
    explicit FolderTreeModel(QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a node's label emits renameRequested and changes nothing
    // itself (QFileSystemModel's own setData would rename without our checks).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Drops are handled by the window, never by the model.
    bool canDropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) const override { return false; }
    bool dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) override { return false; }

signals:
    // folder: the node's path (no trailing "/"); name: the text typed.
    void renameRequested(const QString& folder, const QString& name);
};
