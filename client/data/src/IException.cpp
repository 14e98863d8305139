/*
 * Builds numbered exceptions whose message is the string-table text with the argument put in place
 * of its first "%s", or appended when there is none; the detail is kept apart.
 */
#include "client_data/IException.h"

#include "client_data/StringTable.h"

namespace quorvel {

IException::IException(int number, const std::string &argument, const std::string &detail)
    : std::runtime_error(format(number, argument))
    , m_number(number)
    , m_argument(argument)
    , m_detail(detail)
{ }

std::string IException::format(int number, const std::string &argument)
{
    std::string text(StringTable::text(number));
    auto at = text.find("%s");
    if (at == std::string::npos)
        return text + argument;
    return text.replace(at, 2, argument);
}

} // namespace quorvel
