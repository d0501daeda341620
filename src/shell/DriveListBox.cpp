#include "shell/DriveListBox.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>

namespace
{
DriveListBox::VolumeSource &volumeSource()
{
    static DriveListBox::VolumeSource source;
    return source;
}

QList<DriveListBox::Volume> mountedVolumes()
{
    QList<DriveListBox::Volume> out;
    for (const QStorageInfo &info : QStorageInfo::mountedVolumes())
        out.append({info.rootPath(), info.displayName(), info.isReady()});
    return out;
}

bool holds(const QString &root, const QString &path)
{
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}
} // namespace

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::Change);
}

DriveListBox::VolumeSource DriveListBox::SetVolumeSourceForTests(VolumeSource source)
{
    VolumeSource previous = std::move(volumeSource());
    volumeSource() = std::move(source);
    return previous;
}

void DriveListBox::Refresh()
{
    const QSignalBlocker quiet(this);
    m_volumes = volumeSource() ? volumeSource()() : mountedVolumes();
    clear();
    for (const Volume &v : std::as_const(m_volumes)) {
        const bool named = !v.name.isEmpty() && v.name != v.rootPath;
        addItem(named ? v.name + QStringLiteral("  (") + v.rootPath + QStringLiteral(")") : v.rootPath);
    }
}

QString DriveListBox::Drive() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_volumes.size() ? m_volumes.at(i).rootPath : QString();
}

bool DriveListBox::DriveReady() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_volumes.size() && m_volumes.at(i).ready;
}

void DriveListBox::SelectDriveOf(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    int best = -1;
    for (int i = 0; i < m_volumes.size(); ++i) {
        const QString root = QDir::cleanPath(m_volumes.at(i).rootPath);
        if (holds(root, clean) &&
            (best < 0 || root.size() > QDir::cleanPath(m_volumes.at(best).rootPath).size()))
            best = i;
    }
    const QSignalBlocker quiet(this);
    setCurrentIndex(best >= 0 ? best : (m_volumes.isEmpty() ? -1 : 0));
}
