#include "shell/DirListBox.h"

#include "runtime/NameBytes.h"
#include "runtime/RuntimeError.h"

#include <QDir>
#include <QKeyEvent>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// Folders are looked up by the bytes behind their text (NameBytes), so that
// a name that is not UTF-8 is listed, opened and returned as it is on disk.
namespace
{

bool IsFolder(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CanList(const QByteArray &path)
{
    return IsFolder(path) && ::access(path.constData(), R_OK | X_OK) == 0;
}

// The folder's sub-folders, links to folders included and hidden ones left
// out, sorted without regard to case; error 68 when it cannot be listed.
QStringList SubFolders(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        Raise(68);
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    // Each name with its lower-case form, made once for the sort.
    QList<QPair<QString, QString>> found;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] != '.' &&
            (entry->d_type == DT_DIR ||
             ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && IsFolder(prefix + name)))) {
            const QString text = NameBytes::ToText(name, qsizetype(qstrlen(name)));
            found.append({text.toLower(), text});
        }
        errno = 0;
    }
    const int failure = errno;
    ::closedir(dir);
    if (failure != 0)
        Raise(68);
    std::sort(found.begin(), found.end());
    QStringList names;
    names.reserve(found.size());
    for (const auto &[lower, text] : std::as_const(found))
        names.append(text);
    return names;
}

} // namespace

DirListBox::DirListBox(QWidget *parent) : ListBox(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { open(index.row()); });
}

bool DirListBox::CanRead(const QString &path)
{
    return CanList(NameBytes::ToBytes(path));
}

QString DirListBox::CurrentFolder()
{
    QByteArray current(4096, '\0');
    while (!::getcwd(current.data(), size_t(current.size()))) {
        if (errno != ERANGE)
            Raise(76);
        current.resize(current.size() * 2);
    }
    return NameBytes::ToText(current.constData(), qsizetype(qstrlen(current.constData())));
}

void DirListBox::setPath(const QString &path)
{
    const QString clean =
        QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : CurrentFolder() + QLatin1Char('/') + path);
    const QByteArray bytes = NameBytes::ToBytes(clean);
    if (!IsFolder(bytes))
        Raise(76);
    if (!CanList(bytes))
        Raise(68);
    const QStringList folders = SubFolders(bytes);

    clear();
    setCaption(addItem(clean), true);
    if (clean != QLatin1String("/"))
        addItem(QStringLiteral(".."));
    for (const QString &folder : folders)
        addItem(folder);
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
    const bool root = m_path == QLatin1String("/");
    if (row == 1 && !root) {
        const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
        return slash <= 0 ? QStringLiteral("/") : m_path.left(slash);
    }
    return root ? m_path + text(row) : m_path + QLatin1Char('/') + text(row);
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
