#pragma once

#include <QByteArray>
#include <memory>

// Decodes a gzip or deflate body a slice at a time, so that the caller can
// bound both how much it decodes in one go and how much it decodes at all.
// A gzip body may hold several members one after the other: each is decoded
// in turn. Bytes after the coded data that start no member end the body, and
// so does a later member that turns out broken: the members before it stand.
class BodyDecoder
{
public:
    // The decoder for a Content-Encoding value; null for an identity body
    // or a coding it does not know.
    static std::unique_ptr<BodyDecoder> For(const QByteArray &contentEncoding);
    ~BodyDecoder();

    // Coded bytes to decode later.
    void Feed(const QByteArray &coded);
    // Appends at most most decoded bytes to out, which holds what this
    // decoder gave so far and nothing else after it: a broken later member
    // takes its own bytes back out. False once the coded data turned out
    // broken.
    bool Decode(QByteArray &out, qint64 most);
    // Fed bytes wait to be decoded (or decoded bytes to be taken).
    bool Pending() const;
    // Fed bytes not decoded yet.
    qsizetype Buffered() const { return m_input.size() - m_consumed; }
    // The last Decode took input or gave output; when it did not, only
    // more input can help.
    bool Progressed() const { return m_progressed; }
    // The coded data has ended: nothing more is decoded, and bytes fed from
    // now on are dropped.
    bool Ended() const { return m_ended; }
    // Bytes came after the coded data; they were dropped.
    bool Trailed() const { return m_trailed; }
    // What was decoded so far is whole: the coded data has ended, or it
    // stops where a gzip member ends and another may or may not follow.
    bool Whole() const { return !m_broken && (m_ended || m_betweenMembers); }

private:
    enum class Kind { Gzip, Deflate };
    explicit BodyDecoder(Kind kind);
    bool Start();
    // After a gzip member: the next bytes start another member, end the
    // body, or are too few to tell yet. True when a member is ready.
    bool NextMember();
    void End();

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    Kind m_kind;
    bool m_started = false;
    bool m_ended = false;
    bool m_trailed = false;
    bool m_betweenMembers = false;
    bool m_broken = false;
    // Output may be waiting inside the stream even when all input is taken.
    bool m_full = false;
    bool m_progressed = false;
    // A gzip member has ended, and the bytes decoded of the one after it.
    bool m_memberEnded = false;
    qsizetype m_memberOutput = 0;
    QByteArray m_input;
    qsizetype m_consumed = 0;
};
