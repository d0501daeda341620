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
class RegExp
{
public:
    RegExp();
    ~RegExp();
    RegExp(const RegExp &) = delete;
    RegExp &operator=(const RegExp &) = delete;

    QString Pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    bool IgnoreCase() const { return m_ignoreCase; }
    void setIgnoreCase(bool value);
    bool Global() const { return m_global; }
    void setGlobal(bool value) { m_global = value; }

    // All matches in text order (only the first unless Global). Error 5 for
    // a pattern that does not compile.
    QList<RegExpMatch> Execute(const QByteArray &text) const;
    // The same matches one at a time; the callback returns false to stop.
    void ForEachMatch(const QByteArray &text, const std::function<bool(const RegExpMatch &)> &visit) const;

private:
    const re2::RE2 &compiled() const;

    QString m_pattern;
    bool m_ignoreCase = false;
    bool m_global = false;
    mutable std::unique_ptr<re2::RE2> m_re;
};
