#pragma once

#include <string>
#include <sys/types.h>

// One gateway per home folder: an exclusive lock on <home>/QuorvelGW.lock, held for the life
// of the process (the system drops it when the process ends, however it ends). The file holds
// the holder's process id, for the message of a refused second gateway.
class HomeLock
{
public:
    explicit HomeLock(const std::string &home);
    ~HomeLock();
    HomeLock(const HomeLock &) = delete;
    HomeLock &operator=(const HomeLock &) = delete;

    // False when another process holds the lock or the file cannot be made; error() says why.
    bool acquire();
    const std::string &error() const { return m_error; }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
    std::string m_error;
    int m_fd = -1;
};
