#pragma once

#include <QByteArray>
#include <QHash>
#include <QVariant>

// A dictionary keyed by the exact text, as the scripting runtime's.
class ScriptingDictionary
{
public:
    int Count() const { return int(m_items.size()); }
    bool Exists(const QByteArray &key) const { return m_items.contains(key); }
    // Error 457 when the key is there already.
    void Add(const QByteArray &key, const QVariant &item = {});
    QVariant Item(const QByteArray &key) const { return m_items.value(key); }

private:
    QHash<QByteArray, QVariant> m_items;
};
