#pragma once

namespace modem {

// Sets a baud rate that has no termios constant (14400, 56000, 128000, 256000) on an open
// serial device, after its other settings. False with errno set when the device refuses.
bool setArbitrarySerialSpeed(int fd, unsigned bitsPerSecond);

} // namespace modem
