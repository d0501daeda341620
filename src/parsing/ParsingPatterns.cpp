#include "parsing/ParsingPatterns.h"

namespace ParsingPatterns
{

std::shared_ptr<RegExp> MakeHrefRegex()
{
    auto re = std::make_shared<RegExp>();
    re->setPattern(HrefPattern);
    re->setIgnoreCase(true);
    re->setGlobal(true);
    return re;
}

std::shared_ptr<RegExp> MakeEmailRegex()
{
    auto re = std::make_shared<RegExp>();
    re->setPattern(EmailPattern);
    re->setIgnoreCase(false);
    re->setGlobal(true);
    return re;
}

} // namespace ParsingPatterns
