#pragma once

#include "platform/RegExp.h"

#include <QString>
#include <memory>

// The two expressions the harvester window makes at load and every page
// parser uses.
namespace ParsingPatterns
{

// A double-quoted link value holding a ".", cut at the next quote or "#".
inline const QString HrefPattern = QStringLiteral("HREF=\"[^\"#]+[.][^\"#]+");
inline const QString EmailPattern = QStringLiteral("[a-zA-Z0-9-_.]+@[a-zA-Z0-9-_.]+\\.[a-zA-Z0-9]+");

// True for the bytes an EmailPattern match can hold: its character classes
// and "@". No match spans any other byte, so a text can be matched in pieces
// cut at such bytes, with exactly the matches of the whole text.
inline bool InEmailRun(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '@';
}

// HrefPattern, case ignored, global.
std::shared_ptr<RegExp> MakeHrefRegex();
// EmailPattern, case respected, global.
std::shared_ptr<RegExp> MakeEmailRegex();

} // namespace ParsingPatterns
