#include "modem/OsError.h"

#include <cerrno>
#include <cstring>

namespace modem {

OsError::OsError(int code, const std::string &systemText)
    : std::runtime_error("System error. Code: " + std::to_string(code) + ".\n" + systemText)
    , m_code(code)
{ }

namespace {

// strerror_r comes in two shapes: the GNU one returns the text, the XSI one fills the buffer.
[[maybe_unused]] const char *textOf(const char *gnuResult, const char *)
{
    return gnuResult;
}
[[maybe_unused]] const char *textOf(int xsiResult, const char *buffer)
{
    return xsiResult == 0 ? buffer : nullptr;
}

} // namespace

std::string OsError::systemText(int code)
{
    char buffer[256] = {};
    const char *text = textOf(::strerror_r(code, buffer, sizeof buffer), buffer);
    return text && *text ? std::string(text) : "Unknown error " + std::to_string(code);
}

OsError OsError::fromErrno(const std::string &action)
{
    const int err = errno;
    return OsError(err, action + ": " + systemText(err));
}

} // namespace modem
