/*
 * Keeps the rule for which nodes can be dragged or renamed in flags(), which setData() and
 * mimeData() ask again before they act. Edits leave as a signal and drags as MIME data, so no
 * method here renames or moves a folder.
 */
#include "viewer/FolderTreeModel.h"

#include <QMimeData>
#include <QUrl>

FolderIconProvider* FolderIconProvider::Shared()
{
    static auto* provider = new FolderIconProvider;
    return provider;
}

QIcon FolderIconProvider::icon(const QFileInfo& info) const
{
    return info.isDir() ? QFileIconProvider::icon(info) : QIcon();
}

QString FolderIconProvider::type(const QFileInfo& info) const
{
    return info.isDir() ? QFileIconProvider::type(info) : QString();
}

FolderTreeModel::FolderTreeModel(QObject* parent) : QFileSystemModel(parent)
{
    setReadOnly(true);
    setIconProvider(FolderIconProvider::Shared());
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const
{
    // Editing and dropping are cleared before the root test, so the root and an invalid index
    // return with neither.
    Qt::ItemFlags result = QFileSystemModel::flags(index) & ~(Qt::ItemIsDropEnabled | Qt::ItemIsEditable);
    if (!index.isValid() || filePath(index) == QLatin1String("/"))
        return result & ~Qt::ItemIsDragEnabled;
    result |= Qt::ItemIsDragEnabled;
    if (index.column() == 0)
        result |= Qt::ItemIsEditable;
    return result;
}

bool FolderTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::EditRole && index.isValid() && index.column() == 0 && (flags(index) & Qt::ItemIsEditable))
        emit renameRequested(filePath(index), value.toString());
    // False even after the signal: nothing has changed yet, and the label keeps the old name until
    // the folder itself is renamed.
    return false;
}

QStringList FolderTreeModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list"), QLatin1String(kTreeDragFormat)};
}

QMimeData* FolderTreeModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    QStringList paths;
    for (const QModelIndex& index : indexes) {
        // A selected row can bring one index per column; taking column 0 alone lists its folder
        // once.
        if (index.column() != 0 || !(flags(index) & Qt::ItemIsDragEnabled))
            continue;
        const QString path = filePath(index);
        urls << QUrl::fromLocalFile(path);
        paths << path;
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setData(QLatin1String(kTreeDragFormat), paths.join(QLatin1Char('\n')).toUtf8());
    return data;
}
