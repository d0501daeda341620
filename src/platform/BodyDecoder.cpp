#include "platform/BodyDecoder.h"

#include <zlib.h>

struct BodyDecoder::Stream {
    z_stream z{};
};

std::unique_ptr<BodyDecoder> BodyDecoder::For(const QByteArray &contentEncoding)
{
    const QByteArray coding = contentEncoding.trimmed().toLower();
    if (coding == "gzip" || coding == "x-gzip")
        return std::unique_ptr<BodyDecoder>(new BodyDecoder(Kind::Gzip));
    if (coding == "deflate")
        return std::unique_ptr<BodyDecoder>(new BodyDecoder(Kind::Deflate));
    return nullptr;
}

BodyDecoder::BodyDecoder(Kind kind) : m_stream(std::make_unique<Stream>()), m_kind(kind) {}

BodyDecoder::~BodyDecoder()
{
    if (m_started)
        inflateEnd(&m_stream->z);
}

void BodyDecoder::Feed(const QByteArray &coded)
{
    if (coded.isEmpty() || m_broken)
        return;
    if (m_ended) {
        m_trailed = true;
        return;
    }
    if (m_consumed > 0) {
        m_input.remove(0, m_consumed);
        m_consumed = 0;
    }
    m_input += coded;
}

bool BodyDecoder::Pending() const
{
    return !m_ended && !m_broken && (m_consumed < m_input.size() || m_full);
}

bool BodyDecoder::Start()
{
    int bits = 16 + MAX_WBITS;
    if (m_kind == Kind::Deflate) {
        // "deflate" is meant to be zlib data, but some servers send the raw
        // stream: a zlib header tells them apart.
        if (m_input.size() < 2)
            return false;
        const quint8 b0 = quint8(m_input[0]);
        const quint8 b1 = quint8(m_input[1]);
        bits = (b0 & 0x0F) == 8 && (b0 * 256 + b1) % 31 == 0 ? MAX_WBITS : -MAX_WBITS;
    }
    if (inflateInit2(&m_stream->z, bits) != Z_OK) {
        m_broken = true;
        return false;
    }
    m_started = true;
    return true;
}

bool BodyDecoder::NextMember()
{
    const qsizetype left = m_input.size() - m_consumed;
    const char *next = m_input.constData() + m_consumed;
    if (left == 0 || (left == 1 && quint8(next[0]) == 0x1f))
        return false;
    if (quint8(next[0]) != 0x1f || quint8(next[1]) != 0x8b) {
        End();
        return false;
    }
    if (inflateReset(&m_stream->z) != Z_OK) {
        m_broken = true;
        return false;
    }
    m_betweenMembers = false;
    m_memberOutput = 0;
    return true;
}

void BodyDecoder::End()
{
    m_ended = true;
    m_betweenMembers = false;
    m_full = false;
    m_trailed = m_trailed || m_consumed < m_input.size();
    m_input.clear();
    m_consumed = 0;
}

bool BodyDecoder::Decode(QByteArray &out, qint64 most)
{
    m_progressed = false;
    if (m_broken)
        return false;
    if (m_ended || most <= 0)
        return true;
    if (!m_started && !Start())
        return !m_broken;
    if (m_betweenMembers && !NextMember())
        return !m_broken;
    z_stream &z = m_stream->z;
    const qsizetype before = out.size();
    out.resize(before + most);
    z.next_in = reinterpret_cast<Bytef *>(m_input.data() + m_consumed);
    z.avail_in = uInt(m_input.size() - m_consumed);
    z.next_out = reinterpret_cast<Bytef *>(out.data() + before);
    z.avail_out = uInt(most);
    const int result = inflate(&z, Z_NO_FLUSH);
    const qsizetype consumed = m_input.size() - qsizetype(z.avail_in);
    m_progressed = consumed > m_consumed || z.avail_out < uInt(most);
    m_consumed = consumed;
    const qint64 produced = most - qint64(z.avail_out);
    out.resize(before + produced);
    m_memberOutput += produced;
    m_full = z.avail_out == 0;
    if (result == Z_STREAM_END) {
        // The next member, if any, starts on the next call.
        m_full = false;
        if (m_kind == Kind::Gzip) {
            m_memberEnded = true;
            m_betweenMembers = true;
            NextMember();
        } else {
            End();
        }
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
        if (m_kind == Kind::Gzip && m_memberEnded) {
            // A damaged member after whole ones is dropped like any other
            // bytes after the coded data.
            out.chop(qMin(m_memberOutput, out.size()));
            m_trailed = true;
            End();
            return true;
        }
        m_broken = true;
        return false;
    }
    if (m_consumed == m_input.size()) {
        m_input.clear();
        m_consumed = 0;
    }
    return true;
}
