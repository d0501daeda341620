#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The registry this machine lacks: typed values under a root and a key path,
// kept in "registry.db" (SQLite) in the program folder. Key paths are
// "\"-separated and, like value names, compared without regard to case; a
// null text is the empty one.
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

// How a read ended: a store that cannot be read (locked by another process
// past the busy wait, damaged, unopenable) is a failure, not a missing value.
enum class ReadResult { Found, Missing, Failed };

// Reads the value into value. Missing when the key or the value is not
// there, and for a root or key path that names no key.
ReadResult ReadValue(qint32 root, const QString &keyPath, const QString &name, Value &value);

// The stored value; nothing when the value is missing or cannot be read.
std::optional<Value> QueryValue(qint32 root, const QString &keyPath, const QString &name);

} // namespace RegistryStore
