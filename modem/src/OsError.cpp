#include "modem/OsError.h"

#include <cerrno>
#include <cstring>

namespace modem {

OsError::OsError(int code, const std::string &systemText)
    : std::runtime_error("System error. Code: " + std::to_string(code) + ".\n" + systemText)
    , m_code(code)
{ }

OsError OsError::fromErrno(const std::string &action)
{
    const int err = errno;
    return OsError(err, action + ": " + std::strerror(err));
}

} // namespace modem
