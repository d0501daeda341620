#include "parsing/ParsingPatterns.h"

namespace ParsingPatterns
{

std::shared_ptr<RegExp> MakeHrefRegex()
{
    return std::make_shared<RegExp>(HrefPattern, true, true);
}

std::shared_ptr<RegExp> MakeEmailRegex()
{
    return std::make_shared<RegExp>(EmailPattern, false, true);
}

} // namespace ParsingPatterns
