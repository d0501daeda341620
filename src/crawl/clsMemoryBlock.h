#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One block of memory that holds a cache entry's record while the address
// of its source text is read out. Addresses are plain numbers, as the
// cache hands them over; every read is checked against the block's bounds
// instead of probing the memory.
class clsMemoryBlock
{
public:
    clsMemoryBlock() = default;
    ~clsMemoryBlock();
    clsMemoryBlock(const clsMemoryBlock &) = delete;
    clsMemoryBlock &operator=(const clsMemoryBlock &) = delete;

    // The block's base address; 0 when no block is held.
    quintptr handle() const;
    quint32 Size() const { return m_size; }

    // Gives back any block held, then takes a zeroed block of Size bytes.
    // A block that cannot be had leaves the handle 0.
    void Allocate(quint32 Size);
    // Copies the block's first Length bytes into Dest (resized to Length),
    // only when the block holds that many; otherwise Dest is left alone.
    void ReadFrom(QByteArray &Dest, quint32 Length) const;
    // The zero-terminated windows-1252 text at StrPtr, at most MaxLen
    // characters, when StrPtr lies inside the block; otherwise "".
    QString ExtractString(quintptr StrPtr, quint32 MaxLen) const;
    void ReleaseMemory();

private:
    char *m_base = nullptr;
    quint32 m_size = 0;
};
