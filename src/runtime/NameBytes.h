#pragma once

#include <QByteArray>
#include <QString>

// File names on Linux are bytes, not text. A name that is not UTF-8 (a
// windows-1252 "café", a stray byte) must still name its file after it has
// been shown as text, so names go between bytes and text losslessly: UTF-8
// as such, and every byte that is not part of valid UTF-8 as the lone
// surrogate U+DC00 + byte, which valid UTF-8 never yields.
namespace NameBytes
{

QString ToText(const char *bytes, qsizetype size);
inline QString ToText(const QByteArray &bytes)
{
    return ToText(bytes.constData(), bytes.size());
}

// The bytes ToText read the text from. A lone surrogate that ToText does
// not make becomes U+FFFD, as it cannot be written in UTF-8.
QByteArray ToBytes(const QString &text);

} // namespace NameBytes
