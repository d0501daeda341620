#pragma once

#include <QByteArray>
#include <QString>

// Text in the ANSI code page (windows-1252) and the classic string rules:
// blanks are spaces only, positions count from 1, case follows the
// windows-1252 letters.
namespace AnsiText
{

QByteArray Encode(const QString &text);
QString Decode(const QByteArray &bytes);
// True when every character has a windows-1252 code.
bool IsEncodable(QStringView text);

QString TrimBlanks(const QString &text);
QString LTrimBlanks(const QString &text);
QString RTrimBlanks(const QString &text);
QByteArray TrimBlanks(const QByteArray &text);

char LowerChar(char c);
QByteArray Lower(const QByteArray &text);
QString Lower(const QString &text);
bool EqualIgnoringCase(const QByteArray &a, const QByteArray &b);

// InStr: 1-based position of needle in haystack from position start, 0 when
// not found. An empty needle is found at start.
int InStr(int start, const QByteArray &haystack, const QByteArray &needle);
int InStr(int start, const QString &haystack, const QString &needle);
int InStrIgnoringCase(int start, const QByteArray &haystack, const QByteArray &needle);
// Mid: from 1-based position start, length characters (all when negative).
QByteArray Mid(const QByteArray &text, int start, int length = -1);
QString Mid(const QString &text, int start, int length = -1);

// Conversion of a text to a whole number: blanks around ignored, a fraction
// rounded half to even, error 6 when out of range, 13 when no number.
qint16 ToInt16(const QString &text);
qint32 ToInt32(const QString &text);
double ToDouble(const QString &text);
bool IsNumeric(const QString &text);
// Rounds half to even, error 6 when outside the 16- or 32-bit range.
qint16 RoundToInt16(double value);
qint32 RoundToInt32(double value);

} // namespace AnsiText
