#pragma once

#include "modem/ModemDateTime.h"
#include "modem/ModemTypes.h"
#include "modem/TBFSMSes.h"

#include <cstdint>
#include <string>

namespace modem {

// One decoded message. Texts are UTF-8.
class TBFSMS
{
public:
    TBFSMS() = default;
    // Copies are deep (Parts included).
    TBFSMS(const TBFSMS &other) { Assign(&other); }
    TBFSMS &operator=(const TBFSMS &other)
    {
        if (this != &other)
            Assign(&other);
        return *this;
    }

    // Resets every field: Date zero, Encoding seUnicode, SMSType mtNone, texts empty, Parts
    // emptied.
    void Clear();
    // Clears, then copies every field of source (Parts as a deep copy) when source is not null.
    void Assign(const TBFSMS *source);

    int Index = 0; // index in the modem storage
    std::uint8_t Status = 0; // 1 received unread, 2 received read, 3 stored unsent, 4 stored sent
    TBFSMSType SMSType = mtNone;
    std::string Number; // originator, destination or recipient; "+" when international
    std::string ServiceCenter;
    ModemDateTime Date; // service centre time stamp; zero for stored messages
    std::string Text; // for a status report: the discharge time "dd.mm.yy hh:mm:ss"
    TBFSMSEncoding Encoding = seUnicode;
    std::uint8_t Reference = 0;
    std::uint8_t PartCount = 0;
    std::uint8_t PartNumber = 0;
    std::uint8_t PartReference = 0;
    // The whole concatenation reference (8- or 16-bit): two senders' parts, or a 16-bit
    // reference's parts that share a low octet, must never be taken for one message.
    std::uint16_t PartReferenceFull = 0;
    // A status report's TP-Status (-1 for anything else) and its discharge time.
    int ReportStatus = -1;
    ModemDateTime DischargeDate;
    TBFSMSes Parts; // further parts gathered by ListSMS with Merge
};

} // namespace modem
