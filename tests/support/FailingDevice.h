#pragma once

#include "runtime/TextFiles.h"

#include <QIODevice>
#include <QStringList>
#include <memory>

namespace TestSupport
{

// A device with room for capacity bytes, standing in for a disk that fills.
// FailsAt::Write: the write that runs out of room comes back short.
// FailsAt::Flush: every write is taken into a buffer, and the failure shows
// only when the buffer is pushed out (waitForBytesWritten, as a flush).
class FailingDevice : public QIODevice
{
public:
    enum class FailsAt { Write, Flush };
    FailingDevice(qint64 capacity, FailsAt at) : m_capacity(capacity), m_at(at)
    {
        open(QIODevice::WriteOnly);
    }

    bool isSequential() const override { return true; }
    qint64 bytesToWrite() const override { return m_pending.size(); }
    bool waitForBytesWritten(int) override
    {
        const qint64 taken = land(m_pending.constData(), m_pending.size());
        const bool whole = taken == m_pending.size();
        m_pending.clear();
        return whole;
    }
    QByteArray landed;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_at == FailsAt::Flush) {
            m_pending.append(data, size);
            return size;
        }
        const qint64 taken = land(data, size);
        return taken == 0 && size > 0 ? -1 : taken;
    }

private:
    qint64 land(const char *data, qint64 size)
    {
        const qint64 taken = qBound<qint64>(0, m_capacity - landed.size(), size);
        landed.append(data, taken);
        return taken;
    }
    qint64 m_capacity;
    FailsAt m_at;
    QByteArray m_pending;
};

// While it lives, every file the writers open goes to a FailingDevice of
// that capacity instead; opened lists the paths asked for.
class FailingDisk
{
public:
    FailingDisk(qint64 capacity, FailingDevice::FailsAt at)
    {
        TextFiles::SetDeviceOpener([this, capacity, at](const QString &path, TextFiles::WriteMode) {
            opened.append(path);
            return std::make_unique<FailingDevice>(capacity, at);
        });
    }
    ~FailingDisk() { TextFiles::SetDeviceOpener({}); }
    FailingDisk(const FailingDisk &) = delete;
    FailingDisk &operator=(const FailingDisk &) = delete;
    QStringList opened;
};

} // namespace TestSupport
