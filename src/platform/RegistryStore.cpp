#include "platform/RegistryStore.h"

#include "runtime/ini.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace RegistryStore
{

namespace
{

bool IsRoot(qint32 root)
{
    switch (quint32(root)) {
    case 0x80000000u:
    case 0x80000001u:
    case 0x80000002u:
    case 0x80000003u:
    case 0x80000004u:
    case 0x80000005u:
    case 0x80000006u:
        return true;
    default:
        return false;
    }
}

// The key path's names, or nothing for a path that names no key. An empty
// path is the root itself; one trailing "\" is allowed, as the registry allows it.
std::optional<QStringList> Names(const QString &keyPath)
{
    if (keyPath.isEmpty())
        return QStringList();
    QStringList names = keyPath.split(QLatin1Char('\\'));
    if (names.size() > 1 && names.last().isEmpty())
        names.removeLast();
    for (const QString &name : names) {
        if (name.isEmpty())
            return std::nullopt;
    }
    return names;
}

// Never a null text: the driver binds one as SQL NULL, which the NOT NULL
// columns refuse (the root key's own path, a value name passed as null).
QString Text(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString Fold(const QString &text)
{
    return Text(text.toCaseFolded());
}

// One connection for one call; closed and dropped when the call ends.
class Connection
{
public:
    Connection()
    {
        static QAtomicInteger<quint32> counter;
        m_name = QStringLiteral("vantrel-registry-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(StorePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        m_ok = db.open() && Prepare(db);
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    static bool Prepare(QSqlDatabase &db)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS reg_keys ("
                                     "root INTEGER NOT NULL, fold TEXT NOT NULL, path TEXT NOT NULL, "
                                     "PRIMARY KEY (root, fold))")) &&
               q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS reg_values ("
                                     "root INTEGER NOT NULL, key_fold TEXT NOT NULL, "
                                     "name_fold TEXT NOT NULL, name TEXT NOT NULL, "
                                     "type INTEGER NOT NULL, data BLOB, "
                                     "PRIMARY KEY (root, key_fold, name_fold))"));
    }

    QString m_name;
    bool m_ok = false;
};

// Adds every missing key of the path, parents first.
bool InsertKeys(QSqlDatabase &db, qint32 root, const QStringList &names)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT OR IGNORE INTO reg_keys (root, fold, path) VALUES (?, ?, ?)")))
        return false;
    for (qsizetype i = 0; i <= names.size(); ++i) {
        const QString path = names.mid(0, i).join(QLatin1Char('\\'));
        q.bindValue(0, root);
        q.bindValue(1, Fold(path));
        q.bindValue(2, Text(path));
        if (!q.exec())
            return false;
    }
    return true;
}

// Whether the key exists, or nothing when the store cannot be read.
std::optional<bool> FindKey(QSqlDatabase &db, qint32 root, const QStringList &names)
{
    if (names.isEmpty())
        return true; // a root always exists
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT 1 FROM reg_keys WHERE root = ? AND fold = ?")))
        return std::nullopt;
    q.bindValue(0, root);
    q.bindValue(1, Fold(names.join(QLatin1Char('\\'))));
    if (!q.exec())
        return std::nullopt;
    return q.next();
}

bool HasKey(QSqlDatabase &db, qint32 root, const QStringList &names)
{
    return FindKey(db, root, names).value_or(false);
}

// Runs body on the open store for a known root and a well-formed key path;
// fallback when either is not so or the store cannot be opened.
template <typename Result, typename Body>
Result WithKey(qint32 root, const QString &keyPath, Result fallback, Body body, Result unreadable)
{
    const auto names = Names(keyPath);
    if (!IsRoot(root) || !names)
        return fallback;
    Connection c;
    if (!c.ok())
        return unreadable;
    QSqlDatabase db = c.db();
    return body(db, *names);
}

template <typename Result, typename Body>
Result WithKey(qint32 root, const QString &keyPath, Result fallback, Body body)
{
    return WithKey(root, keyPath, fallback, body, fallback);
}

} // namespace

QString StorePath()
{
    return ini::GetAppPath() + QStringLiteral("registry.db");
}

bool CreateKey(qint32 root, const QString &keyPath)
{
    return WithKey(root, keyPath, false,
                   [&](QSqlDatabase &db, const QStringList &names) { return InsertKeys(db, root, names); });
}

bool KeyExists(qint32 root, const QString &keyPath)
{
    return WithKey(root, keyPath, false,
                   [&](QSqlDatabase &db, const QStringList &names) { return HasKey(db, root, names); });
}

bool SetValue(qint32 root, const QString &keyPath, const QString &name, const Value &value)
{
    return WithKey(root, keyPath, false, [&](QSqlDatabase &db, const QStringList &names) {
        if (!db.transaction())
            return false;
        QSqlQuery q(db);
        const bool written = InsertKeys(db, root, names) &&
                             q.prepare(QStringLiteral(
                                 "INSERT OR REPLACE INTO reg_values "
                                 "(root, key_fold, name_fold, name, type, data) VALUES (?, ?, ?, ?, ?, ?)"));
        if (written) {
            q.bindValue(0, root);
            q.bindValue(1, Fold(names.join(QLatin1Char('\\'))));
            q.bindValue(2, Fold(name));
            q.bindValue(3, Text(name));
            q.bindValue(4, qint64(value.type));
            q.bindValue(5, value.data.isNull() ? QByteArray("") : value.data);
        }
        if (!written || !q.exec() || !db.commit()) {
            db.rollback();
            return false;
        }
        return true;
    });
}

ReadResult ReadValue(qint32 root, const QString &keyPath, const QString &name, Value &value)
{
    return WithKey(
        root, keyPath, ReadResult::Missing,
        [&](QSqlDatabase &db, const QStringList &names) {
            const std::optional<bool> key = FindKey(db, root, names);
            if (!key)
                return ReadResult::Failed;
            if (!*key)
                return ReadResult::Missing;
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("SELECT type, data FROM reg_values "
                                          "WHERE root = ? AND key_fold = ? AND name_fold = ?")))
                return ReadResult::Failed;
            q.bindValue(0, root);
            q.bindValue(1, Fold(names.join(QLatin1Char('\\'))));
            q.bindValue(2, Fold(name));
            if (!q.exec())
                return ReadResult::Failed;
            if (!q.next())
                return q.lastError().isValid() ? ReadResult::Failed : ReadResult::Missing;
            value = Value{quint32(q.value(0).toLongLong()), q.value(1).toByteArray()};
            return ReadResult::Found;
        },
        ReadResult::Failed);
}

std::optional<Value> QueryValue(qint32 root, const QString &keyPath, const QString &name)
{
    Value value;
    if (ReadValue(root, keyPath, name, value) != ReadResult::Found)
        return std::nullopt;
    return value;
}

} // namespace RegistryStore
