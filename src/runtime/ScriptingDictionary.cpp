#include "runtime/ScriptingDictionary.h"

#include "runtime/RuntimeError.h"

void ScriptingDictionary::Add(const QByteArray &key, const QVariant &item)
{
    if (m_items.contains(key))
        Raise(457);
    m_items.insert(key, item);
}
