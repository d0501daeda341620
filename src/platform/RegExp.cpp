#include "platform/RegExp.h"

#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

#include <re2/re2.h>

namespace
{
std::shared_ptr<const re2::RE2> Compile(const QString &pattern, bool ignoreCase)
{
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_case_sensitive(!ignoreCase);
    options.set_log_errors(false);
    options.set_max_mem(64 << 20);
    const QByteArray bytes = AnsiText::Encode(pattern);
    return std::make_shared<const re2::RE2>(re2::StringPiece(bytes.constData(), size_t(bytes.size())),
                                            options);
}
} // namespace

RegExp::RegExp(const QString &pattern, bool ignoreCase, bool global)
    : m_pattern(pattern), m_ignoreCase(ignoreCase), m_global(global), m_re(Compile(pattern, ignoreCase))
{
}

RegExp::~RegExp() = default;

void RegExp::ForEachMatch(const QByteArray &text, const std::function<bool(const RegExpMatch &)> &visit) const
{
    if (!m_re->ok())
        Raise(5);
    const re2::RE2 &re = *m_re;
    const re2::StringPiece input(text.constData(), size_t(text.size()));
    size_t pos = 0;
    re2::StringPiece match;
    while (pos <= input.size()) {
        if (!re.Match(input, pos, input.size(), RE2::UNANCHORED, &match, 1))
            return;
        RegExpMatch m;
        m.FirstIndex = qsizetype(match.data() - input.data());
        m.Length = qsizetype(match.size());
        m.Value = QByteArray(match.data(), qsizetype(match.size()));
        const size_t next = size_t(m.FirstIndex + m.Length);
        pos = m.Length == 0 ? next + 1 : next;
        if (!visit(m) || !m_global)
            return;
    }
}

QList<RegExpMatch> RegExp::Execute(const QByteArray &text) const
{
    QList<RegExpMatch> out;
    ForEachMatch(text, [&](const RegExpMatch &m) {
        out.append(m);
        return true;
    });
    return out;
}
