#pragma once

// The settings of a terminal as the kernel holds them (termios2: the real bit rates too), read
// through any side of a pseudo-terminal.
struct LineSettings
{
    unsigned iflag = 0;
    unsigned cflag = 0;
    unsigned ispeed = 0;
    unsigned ospeed = 0;
};

// False when the kernel refuses.
bool readLineSettings(int fd, LineSettings &out);
