#include "runtime/ScriptingDictionary.h"

#include "runtime/RuntimeError.h"

#include <QHashFunctions>
#include <cstring>

namespace
{

constexpr qsizetype kHeader = sizeof(quint32);
// A header holds the key's length below these bits and its item's kind in them.
constexpr int kKindShift = 30;
constexpr quint32 kLengthMask = (quint32(1) << kKindShift) - 1;
enum Kind : quint32 { NoItem = 0, KeyItem = 1, OtherItem = 2 };

quint32 Read32(const char *at)
{
    quint32 value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

quint32 ScriptingDictionary::hashOf(const char *data, qsizetype size)
{
    const size_t hash = qHash(QByteArrayView(data, size), QHashSeed::globalSeed());
    return quint32(hash ^ (quint64(hash) >> 32));
}

qsizetype ScriptingDictionary::find(const QByteArray &key) const
{
    return m_slots.empty() ? -1 : find(key, hashOf(key.constData(), key.size()));
}

qsizetype ScriptingDictionary::find(const QByteArray &key, quint32 hash) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.entry == 0)
            return -1;
        if (slot.hash != hash)
            continue;
        const char *entry = m_keys.constData() + (slot.entry - 1);
        const quint32 length = Read32(entry) & kLengthMask;
        if (qsizetype(length) == key.size() && std::memcmp(entry + kHeader, key.constData(), length) == 0)
            return qsizetype(slot.entry - 1);
    }
}

QVariant ScriptingDictionary::Item(const QByteArray &key) const
{
    const qsizetype entry = find(key);
    if (entry < 0)
        return {};
    switch (Read32(m_keys.constData() + entry) >> kKindShift) {
    case KeyItem:
        return QVariant(key);
    case OtherItem:
        return m_otherItems.value(quint32(entry));
    default:
        return {};
    }
}

void ScriptingDictionary::Add(const QByteArray &key, const QVariant &item)
{
    const quint32 hash = hashOf(key.constData(), key.size());
    if (find(key, hash) >= 0)
        Raise(457);
    if (key.size() > qsizetype(kLengthMask) || m_keys.size() + kHeader + key.size() >= qsizetype(0xFFFFFFFF))
        Raise(7);
    if (size_t(m_count + 1) * 2 > m_slots.size())
        grow();
    const quint32 entry = quint32(m_keys.size());
    Kind kind = NoItem;
    if (item.isValid()) {
        kind = item.typeId() == QMetaType::QByteArray &&
                       *static_cast<const QByteArray *>(item.constData()) == key
                   ? KeyItem
                   : OtherItem;
        if (kind == OtherItem)
            m_otherItems.insert(entry, item);
    }
    const quint32 header = quint32(key.size()) | (quint32(kind) << kKindShift);
    m_keys.append(reinterpret_cast<const char *>(&header), sizeof header);
    m_keys.append(key.constData(), key.size());
    ++m_count;
    place(hash, entry + 1);
}

void ScriptingDictionary::place(quint32 hash, quint32 entry)
{
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (m_slots[at].entry != 0)
        at = (at + 1) & mask;
    m_slots[at] = Slot{hash, entry};
}

void ScriptingDictionary::grow()
{
    std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
    old.swap(m_slots);
    for (const Slot &slot : old)
        if (slot.entry != 0)
            place(slot.hash, slot.entry);
}
