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

// HrefPattern, case ignored, global.
std::shared_ptr<RegExp> MakeHrefRegex();
// EmailPattern, case respected, global.
std::shared_ptr<RegExp> MakeEmailRegex();

} // namespace ParsingPatterns
