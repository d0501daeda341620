#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace re2
{
class RE2;
}

// One match: its 0-based position in the searched bytes, length and text.
struct RegExpMatch {
    qsizetype FirstIndex = 0;
    qsizetype Length = 0;
    QByteArray Value;
};

// The regular-expression object the windows make (Pattern, IgnoreCase,
// Global, Execute), over windows-1252 bytes: leftmost-first matches like the
// system's object, in linear time whatever the text.
//
// It is compiled when it is made and never changes afterwards, so a scan
// that holds it across a yield always runs the expression it started with.
// A different expression is a new object.
class RegExp
{
public:
    explicit RegExp(const QString &pattern, bool ignoreCase = false, bool global = false);
    ~RegExp();

    QString Pattern() const { return m_pattern; }
    bool IgnoreCase() const { return m_ignoreCase; }
    bool Global() const { return m_global; }

    // All matches in text order (only the first unless Global). Error 5 for
    // a pattern that does not compile.
    QList<RegExpMatch> Execute(const QByteArray &text) const;
    // The same matches one at a time; the callback returns false to stop.
    void ForEachMatch(const QByteArray &text, const std::function<bool(const RegExpMatch &)> &visit) const;

private:
    const QString m_pattern;
    const bool m_ignoreCase;
    const bool m_global;
    const std::shared_ptr<const re2::RE2> m_re;
};
