#pragma once

#include <QString>

namespace quorvel {

// What the gateway will send for a message text and an encoding choice of the composer (0
// "7 bits", 1 "8 bits", 2 "Unicode"): the units that fill a part (septets, octets or UTF-16
// units) and the number of parts. A 7-bit choice whose text the default alphabet cannot carry
// is sent in UCS2, as the gateway does, and counted so.
class SmsCounter
{
public:
    struct Count
    {
        int characters = 0;
        int parts = 0;
    };

    static Count count(const QString &text, int encodingIndex);
};

} // namespace quorvel
