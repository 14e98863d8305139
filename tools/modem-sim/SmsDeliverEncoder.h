#pragma once

// What the network hands to a modem: SMS-DELIVER PDUs (one per part, with the concatenation
// header of a long message) and SMS-STATUS-REPORT PDUs, service centre field included,
// as upper-case hexadecimal text (3GPP TS 23.040).

#include <string>
#include <vector>

namespace modemsim {

// A service centre time stamp: local time and its offset from UTC in quarters of an hour.
struct SmscTime
{
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int zoneQuarters = 0;

    static SmscTime now(long offsetSeconds = 0); // the local clock, shifted by offsetSeconds
    std::string iso() const; // "2026-12-13T01:02:03+01:00"
};

struct IncomingMessage
{
    enum class Encoding { Gsm7, Data8, Ucs2 };

    std::string from; // "+21698123456", "36665", or an alphanumeric sender such as "Quorvel"
    std::string text; // UTF-8
    Encoding encoding = Encoding::Gsm7;
    int parts = 0; // 0: as many as the text needs; else exactly that many
    bool reference16 = false; // 16-bit concatenation reference
    int reference = 0; // concatenation reference
    bool flash = false; // message class 0
    std::string serviceCentre;
    SmscTime time;
};

class SmsDeliverEncoder
{
public:
    // The PDUs of every part, in part order. Throws std::invalid_argument for a sender that
    // cannot be encoded, an empty text, or a part count the text cannot be split into.
    static std::vector<std::string> deliver(const IncomingMessage &message);

    // A status report for a message the modem sent: delivered (status 0) at dischargeTime.
    static std::string statusReport(const std::string &serviceCentre, int reference,
        const std::string &recipient, const SmscTime &submitted, const SmscTime &discharged,
        int status = 0);

    // Octets after the service centre field: the length AT+CMGL and +CMTI's reads give.
    static int tpduLength(const std::string &pdu);

    // Address field (length, type, value) of an originator or recipient.
    static std::string address(const std::string &number);
    static std::string serviceCentreField(const std::string &number);
    static std::string timeStamp(const SmscTime &time);

    static IncomingMessage::Encoding encodingFromName(const std::string &name);
    static const char *encodingName(IncomingMessage::Encoding encoding);
};

} // namespace modemsim
