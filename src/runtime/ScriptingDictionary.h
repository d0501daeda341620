#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <vector>

// A dictionary keyed by the exact text, as the scripting runtime's.
//
// The lead scans ask it about every address they meet, hundreds of
// thousands of keys deep, so a question touches as little memory as it can:
// a table of small slots (part of the key's hash and where the key is kept)
// and one buffer of every key's bytes. A key's bytes are read only when its
// slot's hash part matches.
class ScriptingDictionary
{
public:
    int Count() const { return int(m_items.size()); }
    bool Exists(const QByteArray &key) const { return find(key) >= 0; }
    // Error 457 when the key is there already.
    void Add(const QByteArray &key, const QVariant &item = {});
    // The item of key; none when key is not there.
    QVariant Item(const QByteArray &key) const;

private:
    struct Slot {
        quint32 tag = 0;
        // Where the key's entry starts in m_keys, plus 1; 0 for a free slot.
        quint32 entry = 0;
    };

    static size_t hashOf(const char *data, qsizetype size);
    // The key's number (its item's index), or -1.
    qsizetype find(const QByteArray &key) const;
    qsizetype find(const QByteArray &key, size_t hash) const;
    void grow();
    void place(size_t hash, quint32 entry);

    std::vector<Slot> m_slots;
    // Every key as its number, its length (both 32-bit) and its bytes.
    QByteArray m_keys;
    QList<QVariant> m_items;
};
