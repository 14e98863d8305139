/*
 * Maps a TBFBaudRate to bits per second by its table position, falling back to 115200.
 */
#include "modem/ModemTypes.h"

namespace modem {

unsigned baudRateValue(TBFBaudRate rate)
{
    static constexpr unsigned values[] = { 110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
        38400, 56000, 57600, 115200, 128000, 256000 };
    return rate <= br256000 ? values[rate] : 115200;
}

} // namespace modem
