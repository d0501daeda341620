#include "parsing/ParsingPatterns.h"

namespace ParsingPatterns
{

bool InEmailRun(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '@';
}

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
