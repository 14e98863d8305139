#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {

// Base of the data layer's exceptions. Each one is built from a numbered message of the
// string table (StringTable) formatted with one text argument: what() is that message,
// word for word, as the operator sees it.
class IException : public std::runtime_error
{
public:
    // detail: the message of the error that caused this one, when there was one; it is
    // not part of what() but lets a caller show or inspect the cause.
    IException(int number, const std::string &argument, const std::string &detail = {});

    int number() const noexcept { return m_number; }
    const std::string &argument() const noexcept { return m_argument; }
    const std::string &detail() const noexcept { return m_detail; }

    // The message numbered 'number' with its "%s" replaced by the argument.
    static std::string format(int number, const std::string &argument);

private:
    int m_number;
    std::string m_argument;
    std::string m_detail;
};

} // namespace quorvel
