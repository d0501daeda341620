#pragma once

#include <QString>
#include <QStringView>
#include <functional>

// Addresses as text that a narrower alphabet can hold.
namespace UrlText
{

// The address with each character for which keep is false written as UTF-8
// in percent-encoding, the form in which a request for it goes out. Where a
// part of the address (authority, path, query, fragment) holds a "%"
// without two hexadecimal digits after it, the parser takes every "%" of
// that part as a character of its own, so each is written "%25" there: the
// address still asks for the same page. An address whose characters are all
// kept comes back as it is.
QString PercentEncode(const QString &url, const std::function<bool(QStringView character)> &keep);

} // namespace UrlText
