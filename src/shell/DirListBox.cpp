#include "shell/DirListBox.h"

#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

namespace
{
constexpr int PathRole = Qt::UserRole;
}

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirListBox::open);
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
    auto *header = new QListWidgetItem(clean, this);
    header->setFlags(Qt::ItemIsEnabled);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    if (!dir.isRoot()) {
        auto *up = new QListWidgetItem(QStringLiteral(".."), this);
        up->setData(PathRole, QFileInfo(clean).absolutePath());
    }
    for (const QFileInfo &folder : folders) {
        auto *item = new QListWidgetItem(folder.fileName(), this);
        item->setData(PathRole, folder.absoluteFilePath());
    }
    const bool changed = clean != m_path;
    m_path = clean;
    if (changed)
        Q_EMIT Change();
}

void DirListBox::open(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString target = item->data(PathRole).toString();
    if (!target.isEmpty())
        ResumeNext([&] { setPath(target); });
}

void DirListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}
