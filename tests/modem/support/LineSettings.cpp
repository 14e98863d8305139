/*
 * Reads a terminal's input and control flags and its actual bit rates through the TCGETS2 ioctl,
 * and returns false when the kernel refuses.
 */
#include "LineSettings.h"

// termios2 cannot share a file with <termios.h>.
#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

bool readLineSettings(int fd, LineSettings &out)
{
    struct termios2 tio
    {
    };
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    out.iflag = tio.c_iflag;
    out.cflag = tio.c_cflag;
    out.ispeed = tio.c_ispeed;
    out.ospeed = tio.c_ospeed;
    return true;
}
