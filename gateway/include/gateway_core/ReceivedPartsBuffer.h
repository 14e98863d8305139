#pragma once

#include "modem/ModemDateTime.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// The parts of long received messages, put together on everything that names a message: the
// sender, the whole reference (8- or 16-bit) and the part count. Parts stay on the modem until
// their set is whole; a set still short of parts after the wait is given out as it is. The
// buffer remembers only since when each set has been waited for; the parts themselves come
// from each pass's listing of the modem.
class ReceivedPartsBuffer
{
public:
    using Clock = std::chrono::steady_clock;

    struct Part
    {
        int index = 0; // in the modem storage
        std::string sender;
        std::uint16_t reference = 0;
        int count = 0;
        int number = 0;
        std::string text;
        modem::ModemDateTime date;
    };

    struct Message
    {
        enum class Kind {
            Whole, // every part, joined in part order
            Incomplete, // the wait ran out: the parts there are, joined in part order
            Alone, // a part that cannot join its set (number out of range, or a second
                   // part of that number with another text): a message of its own
        };
        Kind kind = Kind::Whole;
        std::string sender;
        std::string text;
        modem::ModemDateTime date; // of the lowest part number present
        std::vector<int> partNumbers; // present, in order
        int count = 0;
        // Storage indexes to delete once the message is stored (a repeated copy of a part
        // goes with its set).
        std::vector<int> indexes;
    };

    explicit ReceivedPartsBuffer(std::chrono::seconds wait)
        : m_wait(wait)
    { }

    // All the parts one pass listed: the messages to store now, in the order their first part
    // was listed. Sets still waiting give nothing (heldCount says how many).
    std::vector<Message> take(const std::vector<Part> &parts, Clock::time_point now);
    int heldCount() const { return m_held; }

private:
    using Key = std::tuple<std::string, std::uint16_t, int>;

    std::chrono::seconds m_wait;
    std::map<Key, Clock::time_point> m_firstSeen;
    int m_held = 0;
};
