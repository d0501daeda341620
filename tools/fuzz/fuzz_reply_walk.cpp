// libFuzzer target: the walk of a DNS reply, on any bytes.
#include "verifier/modDNS.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    const quint16 anCount = size >= 8 ? quint16((data[6] << 8) | data[7]) : 0;
    QStringList listed;
    const QString best = modDNS::GetMXName(reply, 12, anCount, listed);
    // Every name read fits RFC 1035's limit, and the best one was listed.
    for (const QString &name : listed) {
        if (name.size() > modDNS::MaxNameBytes)
            abort();
    }
    if (!best.isEmpty() && !listed.contains(best))
        abort();
    if (listed.size() > anCount)
        abort();
    // Names from any offset, as the walk reads owners and exchangers.
    for (qint32 start = 0; start < qint32(qMin<size_t>(size, 64)); ++start) {
        qint32 pos = start;
        QString name;
        if (modDNS::ParseName(reply, pos, name) && (pos <= start || pos > qint32(size)))
            abort();
    }
    return 0;
}
