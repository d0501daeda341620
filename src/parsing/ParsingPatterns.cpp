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
    return std::make_shared<RegExp>(HrefPattern, true, true);
}

std::shared_ptr<RegExp> MakeEmailRegex()
{
    return std::make_shared<RegExp>(EmailPattern, false, true);
}

} // namespace ParsingPatterns
