#pragma once

#include <QString>
#include <QVariant>

// Writes and reads typed registry values. Values cross as variants: short
// and int (16- and 32-bit integers), uchar (a byte), QString and QByteArray.
// Failures come back as the result (false, or the default), never as errors.
class clsRegistry
{
public:
    // Opens or creates the key with all missing parents and writes the value
    // by its kind: integers and bytes as REG_DWORD, a QString as ANSI text
    // (REG_EXPAND_SZ for string kind 1, REG_MULTI_SZ for 2, REG_BINARY
    // otherwise), a QByteArray as REG_BINARY; any other kind writes nothing.
    // False when the key cannot be opened or created or the write fails.
    bool SetRegistryValue(qint32 RootKey, const QString &KeyPath, const QString &ValueName,
                          const QVariant &Value, const qint32 &StringKind);

    // The value converted by its registry type, or Default when the key or
    // the value cannot be read. ReadFailed, when given, tells a store that
    // could not be read (locked, damaged) from a key or value that is not there.
    QVariant GetRegistryValue(qint32 RootKey, const QString &KeyPath, const QString &ValueName,
                              const QVariant &Default = QVariant(), bool *ReadFailed = nullptr);

    // The text with its %NAME% references to set environment variables
    // replaced; other references stay as written.
    static QString ExpandEnvString(const QString &Text);
    static qint32 SwapEndian(qint32 Value);
};
