#pragma once

#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <vector>

// A dictionary keyed by the exact text, as the scripting runtime's.
//
// The lead scans ask it about every address they meet, millions of keys
// deep, so a question touches as little memory as it can: a table of small
// slots (the key's hash and where the key is kept) and one buffer of every
// key's bytes. A key's bytes are read only when its slot's hash matches, and
// the table grows from the hashes it holds, never reading a key again.
// The callers file each key as its own item: such an item is told by a mark
// beside the key and not kept a second time.
class ScriptingDictionary
{
public:
    int Count() const { return m_count; }
    bool Exists(const QByteArray &key) const { return find(key) >= 0; }
    // Error 457 when the key is there already.
    void Add(const QByteArray &key, const QVariant &item = {});
    // The item of key; none when key is not there.
    QVariant Item(const QByteArray &key) const;

private:
    struct Slot {
        quint32 hash = 0;
        // Where the key's entry starts in m_keys, plus 1; 0 for a free slot.
        quint32 entry = 0;
    };

    static quint32 hashOf(const char *data, qsizetype size);
    // Where the key's entry starts in m_keys, or -1.
    qsizetype find(const QByteArray &key) const;
    qsizetype find(const QByteArray &key, quint32 hash) const;
    void grow();
    void place(quint32 hash, quint32 entry);

    std::vector<Slot> m_slots;
    // Every key as a 32-bit header (its length and what its item is) and its bytes.
    QByteArray m_keys;
    // The items that are neither none nor the key itself, by entry.
    QHash<quint32, QVariant> m_otherItems;
    int m_count = 0;
};
