#pragma once

#include <stdexcept>
#include <string>

namespace modem {

// A failure of the link itself (open, write, read time-out), carrying an OS-style error code.
// Callers tell it apart from ModemError: the configurator shows its own message for it.
class OsError : public std::runtime_error
{
public:
    // The code raised when a read finds no reply within ReadTimeOut or a broken link.
    static constexpr int ConnectionAborted = 10053;

    OsError(int code, const std::string &systemText);

    int code() const noexcept { return m_code; }
    // Builds the error of the current errno, with the action that failed in front.
    static OsError fromErrno(const std::string &action);
    // The system's text for an errno value. Safe on any thread (the reading thread uses it).
    static std::string systemText(int code);

private:
    int m_code;
};

} // namespace modem
