#pragma once

// The simulator's device: a pseudo-terminal whose slave side is reachable at a chosen path
// (a symbolic link such as <home>/ports/COM7), so a client opens it like a serial port.

#include <string>
#include <string_view>

namespace modemsim {

class PtyLink
{
public:
    explicit PtyLink(std::string linkPath);
    ~PtyLink();
    PtyLink(const PtyLink &) = delete;
    PtyLink &operator=(const PtyLink &) = delete;

    // Opens a new pseudo-terminal (raw, 8N1) and points the link at its slave, atomically:
    // the link is made under a temporary name and renamed over the final one. Throws
    // std::system_error.
    void open();
    // Closes the device and removes the link (when it still points at this device): to the
    // other side, the modem is unplugged.
    void close();

    bool isOpen() const { return m_master >= 0; }
    int fd() const { return m_master; }
    const std::string &linkPath() const { return m_linkPath; }
    const std::string &devicePath() const { return m_slavePath; }

    // True while nobody holds the slave side open.
    bool peerClosed() const;
    // Non-blocking read; returns the bytes read, empty when none. Sets closed when the other
    // side has closed the port, purged when it flushed the port after the returned bytes
    // (the read stops there, so the bytes of the next session come with the next read).
    std::string read(bool &closed, bool &purged);
    // Non-blocking write; returns the count written (0 when the device would block).
    size_t write(std::string_view bytes);

private:
    void removeLink();

    std::string m_linkPath;
    std::string m_slavePath;
    int m_master = -1;
};

} // namespace modemsim
