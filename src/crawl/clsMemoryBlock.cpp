#include "crawl/clsMemoryBlock.h"

#include "runtime/AnsiText.h"

#include <cstring>
#include <new>

clsMemoryBlock::~clsMemoryBlock()
{
    ReleaseMemory();
}

quintptr clsMemoryBlock::handle() const
{
    return reinterpret_cast<quintptr>(m_base);
}

void clsMemoryBlock::Allocate(quint32 Size)
{
    ReleaseMemory();
    if (Size == 0)
        return;
    m_base = new (std::nothrow) char[Size]();
    m_size = m_base ? Size : 0;
}

void clsMemoryBlock::ReadFrom(QByteArray &Dest, quint32 Length) const
{
    if (!m_base || Length > m_size)
        return;
    Dest = QByteArray(m_base, qsizetype(Length));
}

QString clsMemoryBlock::ExtractString(quintptr StrPtr, quint32 MaxLen) const
{
    const quintptr base = handle();
    if (!m_base || StrPtr < base || StrPtr >= base + m_size)
        return QString();
    const char *text = m_base + (StrPtr - base);
    const quint32 room = quint32(base + m_size - StrPtr);
    const quint32 limit = qMin(room, MaxLen);
    const void *end = std::memchr(text, 0, limit);
    const qsizetype length = end ? static_cast<const char *>(end) - text : qsizetype(limit);
    return AnsiText::Decode(QByteArray(text, length));
}

void clsMemoryBlock::ReleaseMemory()
{
    delete[] m_base;
    m_base = nullptr;
    m_size = 0;
}
