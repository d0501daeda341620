#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The registry this machine lacks: typed values under a root and a key path,
// kept in "registry.db" (SQLite) in the program folder. Key paths are
// "\"-separated and, like value names, compared without regard to case.
// Every call opens the store, does its work and closes it again.
namespace RegistryStore
{

// Predefined roots.
inline constexpr qint32 HKEY_CLASSES_ROOT = qint32(0x80000000u);
inline constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);
inline constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);
inline constexpr qint32 HKEY_USERS = qint32(0x80000003u);
inline constexpr qint32 HKEY_CURRENT_CONFIG = qint32(0x80000005u);

// Value types.
enum ValueType : quint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_LINK = 6,
    REG_MULTI_SZ = 7,
};

struct Value {
    quint32 type = REG_NONE;
    QByteArray data;
};

QString StorePath();

// Opens the key, creating it with all its missing parents; false when the
// store cannot be opened or the root or path is not a valid key.
bool CreateKey(qint32 root, const QString &keyPath);
bool KeyExists(qint32 root, const QString &keyPath);

// Writes the value (replacing one of the same name), creating its key with
// all missing parents; false when nothing could be written.
bool SetValue(qint32 root, const QString &keyPath, const QString &name, const Value &value);

// The stored value; nothing when the store, the key or the value is missing.
std::optional<Value> QueryValue(qint32 root, const QString &keyPath, const QString &name);

} // namespace RegistryStore
