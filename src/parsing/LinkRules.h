#pragma once

#include "parsing/ExtractorLists.h"

#include <QByteArray>

// Tests that the page parsers share. Case is ignored by the windows-1252
// letters; an empty needle occurs in every text, as with InStr.
namespace LinkRules
{

bool ContainsIgnoringCase(const QByteArray &text, const QByteArray &needle);
bool StartsWithIgnoringCase(const QByteArray &text, const QByteArray &prefix);
bool IsHttp(const QByteArray &link);
// Some selected excluded-domain row occurs in text (case ignored).
bool HitsSelectedDomain(ExtractorLists &lists, const QByteArray &text);
// Puts link into the lists' LinkDictionary unless it is there; true when it
// was new. Callers file the link right after, with no yield between.
bool AddNewLink(ExtractorLists &lists, const QByteArray &link);
// The text before the first "/" after the scheme's "//": the scheme and the
// host ("http://" counts 7 characters, "https://" 8).
QByteArray SiteRoot(const QByteArray &url);
// 1 for an "https://" address, whose host starts one character later.
int SchemeShift(const QByteArray &url);
// link begins with a scheme ("ftp:", "https:", "javascript:", ...) other
// than "http://", so it is no relative link.
bool HasOtherScheme(const QByteArray &link);

} // namespace LinkRules
