#pragma once

#include <stdexcept>
#include <unistd.h>

// Drops the effective user to "nobody" for its lifetime when the tests run as root, so that
// file permissions apply to them as they do to an ordinary user.
class Unprivileged
{
public:
    Unprivileged()
    {
        if (::geteuid() == 0) {
            if (::seteuid(65534) != 0)
                throw std::runtime_error("seteuid failed");
            m_dropped = true;
        }
    }
    ~Unprivileged()
    {
        if (m_dropped)
            (void)!::seteuid(0);
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

private:
    bool m_dropped = false;
};
