#include "export/clsRegistry.h"

#include "platform/RegistryStore.h"
#include "runtime/AnsiText.h"

#include <QtEndian>

using namespace RegistryStore;

namespace
{

QByteArray Dword(qint32 value)
{
    QByteArray data(4, '\0');
    qToLittleEndian<qint32>(value, data.data());
    return data;
}

// Text data without its terminating NUL, or the pair of them that ends a
// multi-string. Data written without terminators keep every character.
QString TextOf(QByteArray data, int terminators)
{
    for (int i = 0; i < terminators && data.endsWith('\0'); ++i)
        data.chop(1);
    return AnsiText::Decode(data);
}

} // namespace

bool clsRegistry::SetRegistryValue(qint32 RootKey, const QString &KeyPath, const QString &ValueName,
                                   const QVariant &Value, const qint32 &StringKind)
{
    RegistryStore::Value stored;
    switch (Value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
        stored = {REG_DWORD, Dword(Value.toInt())};
        break;
    case QMetaType::UChar:
        stored = {REG_DWORD, Dword(qint32(Value.value<uchar>()))};
        break;
    case QMetaType::QString: {
        const quint32 type = StringKind == 1 ? REG_EXPAND_SZ : StringKind == 2 ? REG_MULTI_SZ : REG_BINARY;
        stored = {type, AnsiText::Encode(Value.toString())};
        break;
    }
    case QMetaType::QByteArray:
        stored = {REG_BINARY, Value.toByteArray()};
        break;
    default:
        // Nothing to write for this kind; the key is still opened or created.
        return CreateKey(RootKey, KeyPath);
    }
    return SetValue(RootKey, KeyPath, ValueName, stored);
}

QVariant clsRegistry::GetRegistryValue(qint32 RootKey, const QString &KeyPath, const QString &ValueName,
                                       const QVariant &Default, bool *ReadFailed)
{
    RegistryStore::Value value;
    const ReadResult read = ReadValue(RootKey, KeyPath, ValueName, value);
    if (ReadFailed)
        *ReadFailed = read == ReadResult::Failed;
    if (read != ReadResult::Found)
        return Default;
    const QByteArray &data = value.data;
    switch (value.type) {
    case REG_SZ:
        return TextOf(data, 1);
    case REG_EXPAND_SZ:
        return ExpandEnvString(TextOf(data, 1));
    case REG_DWORD:
        if (data.size() < 4)
            return QVariant();
        return qFromLittleEndian<qint32>(data.constData());
    case REG_DWORD_BIG_ENDIAN:
        if (data.size() < 4)
            return QVariant();
        return SwapEndian(qFromLittleEndian<qint32>(data.constData()));
    case REG_MULTI_SZ:
        return TextOf(data, 2);
    default:
        return data.isNull() ? QByteArray("") : data;
    }
}

QString clsRegistry::ExpandEnvString(const QString &Text)
{
    QString out;
    qsizetype from = 0;
    while (from < Text.size()) {
        const qsizetype open = Text.indexOf(QLatin1Char('%'), from);
        const qsizetype close = open < 0 ? -1 : Text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            out += Text.mid(from);
            break;
        }
        out += Text.mid(from, open - from);
        const QString name = Text.mid(open + 1, close - open - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            out += qEnvironmentVariable(name.toLocal8Bit().constData());
            from = close + 1;
        } else if (name.isEmpty()) {
            out += QLatin1Char('%');
            from = close;
        } else {
            out += Text.mid(open, close - open + 1);
            from = close + 1;
        }
    }
    return out;
}

qint32 clsRegistry::SwapEndian(qint32 Value)
{
    return qint32(qbswap(quint32(Value)));
}
