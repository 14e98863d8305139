#pragma once

#include "modem/ByteLink.h"
#include "modem/COMPortSettings.h"

#include <atomic>
#include <string>
#include <thread>

struct termios;

namespace modem {

// A serial device opened exclusively through termios, raw, with a reading thread.
class TermiosLink : public ByteLink
{
public:
    TermiosLink(std::string devicePath, COMPortSettings settings, int readBuffer, int writeTimeOut);
    ~TermiosLink() override;

    void open(Callbacks callbacks) override;
    void close() noexcept override;
    void write(std::string_view bytes) override;

    const std::string &devicePath() const { return m_path; }

    // Writes the settings into tio: raw mode, speed, byte size, parity, stop bits, flow control.
    // Returns false when the speed has no termios constant and must be set through termios2
    // once tio is in place. Throws OsError for a byte size the line cannot carry.
    static bool applySettings(termios &tio, const COMPortSettings &settings);

private:
    void configure();
    void readLoop();

    std::string m_path;
    COMPortSettings m_settings;
    int m_readBuffer;
    int m_writeTimeOut;
    int m_fd = -1;
    int m_stopFd = -1; // eventfd that wakes the reading thread for close
    Callbacks m_callbacks;
    std::thread m_reader;
};

} // namespace modem
