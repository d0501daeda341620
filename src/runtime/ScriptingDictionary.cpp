#include "runtime/ScriptingDictionary.h"

#include "runtime/RuntimeError.h"

#include <QHashFunctions>
#include <cstring>

namespace
{

constexpr qsizetype kHeader = 2 * sizeof(quint32);

quint32 Read32(const char *at)
{
    quint32 value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

quint32 TagOf(size_t hash)
{
    return quint32(quint64(hash) >> 32) | 1;
}

} // namespace

size_t ScriptingDictionary::hashOf(const char *data, qsizetype size)
{
    return qHash(QByteArrayView(data, size), QHashSeed::globalSeed());
}

qsizetype ScriptingDictionary::find(const QByteArray &key) const
{
    return m_slots.empty() ? -1 : find(key, hashOf(key.constData(), key.size()));
}

qsizetype ScriptingDictionary::find(const QByteArray &key, size_t hash) const
{
    if (m_slots.empty())
        return -1;
    const quint32 tag = TagOf(hash);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.entry == 0)
            return -1;
        if (slot.tag != tag)
            continue;
        const char *entry = m_keys.constData() + (slot.entry - 1);
        const quint32 length = Read32(entry + sizeof(quint32));
        if (qsizetype(length) == key.size() && std::memcmp(entry + kHeader, key.constData(), length) == 0)
            return qsizetype(Read32(entry));
    }
}

QVariant ScriptingDictionary::Item(const QByteArray &key) const
{
    const qsizetype index = find(key);
    return index < 0 ? QVariant() : m_items.at(index);
}

void ScriptingDictionary::Add(const QByteArray &key, const QVariant &item)
{
    const size_t hash = hashOf(key.constData(), key.size());
    if (find(key, hash) >= 0)
        Raise(457);
    if (m_keys.size() + kHeader + key.size() >= qsizetype(0xFFFFFFFF))
        Raise(7);
    if (size_t(m_items.size() + 1) * 2 > m_slots.size())
        grow();
    const quint32 entry = quint32(m_keys.size()) + 1;
    const quint32 index = quint32(m_items.size());
    const quint32 length = quint32(key.size());
    m_keys.append(reinterpret_cast<const char *>(&index), sizeof index);
    m_keys.append(reinterpret_cast<const char *>(&length), sizeof length);
    m_keys.append(key);
    m_items.append(item);
    place(hash, entry);
}

void ScriptingDictionary::place(size_t hash, quint32 entry)
{
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (m_slots[at].entry != 0)
        at = (at + 1) & mask;
    m_slots[at] = Slot{TagOf(hash), entry};
}

void ScriptingDictionary::grow()
{
    m_slots.assign(m_slots.empty() ? 16 : m_slots.size() * 2, Slot{});
    for (qsizetype at = 0; at < m_keys.size();) {
        const quint32 length = Read32(m_keys.constData() + at + sizeof(quint32));
        place(hashOf(m_keys.constData() + at + kHeader, length), quint32(at) + 1);
        at += kHeader + length;
    }
}
