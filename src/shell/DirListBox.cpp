#include "shell/DirListBox.h"

#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

DirListBox::DirListBox(QWidget *parent) : ListBox(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { open(index.row()); });
}

bool DirListBox::CanRead(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

void DirListBox::setPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (!QFileInfo(clean).isDir())
        Raise(76);
    if (!CanRead(clean))
        Raise(68);
    const QDir dir(clean);
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    clear();
    setCaption(addItem(clean), true);
    if (!dir.isRoot())
        addItem(QStringLiteral(".."));
    for (const QFileInfo &folder : folders)
        addItem(folder.fileName());
    const bool changed = clean != m_path;
    m_path = clean;
    if (changed)
        Q_EMIT Change();
}

// The folder a row opens: none for the open folder's own row.
QString DirListBox::folderOf(int row) const
{
    if (row <= 0 || row >= count())
        return QString();
    const QDir dir(m_path);
    if (row == 1 && !dir.isRoot())
        return QFileInfo(m_path).absolutePath();
    return dir.absoluteFilePath(text(row));
}

void DirListBox::open(int row)
{
    const QString target = folderOf(row);
    if (!target.isEmpty())
        ResumeNext([&] { setPath(target); });
}

void DirListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentRow());
        return;
    }
    ListBox::keyPressEvent(event);
}
