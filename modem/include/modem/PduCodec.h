#pragma once

// The SMS PDU codec: SMS-SUBMIT encoder, SMS-DELIVER / SMS-SUBMIT / SMS-STATUS-REPORT decoder
// and the splitting of a text into parts. Free functions, usable without an open modem.

#include "modem/ModemTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modem {

class TBFSMS;

// An encoded SMS-SUBMIT: the hexadecimal PDU and the number of hexadecimal characters taken by
// its service centre field (2 when empty). The AT+CMGS length is (pdu.size() - that) / 2.
struct SubmitPdu
{
    std::string pdu;
    int serviceCenterLength = 0;

    int cmgsLength() const { return (static_cast<int>(pdu.size()) - serviceCenterLength) / 2; }
};

// Limits of one part, in septets (7-bit), octets (8-bit) or UTF-16 units (UCS2).
struct PartLimits
{
    int single; // a text up to this size goes as one part without header
    int multipart; // each part of a longer text
};
PartLimits partLimits(TBFSMSEncoding encoding);

// The most parts one message may have (the part count is one octet).
constexpr int MaxParts = 255;

// Encodes one SMS-SUBMIT. text is the septet text of AnsiToGsm for se7Bit and UTF-8 otherwise.
// Throws ModemError "Invalid phone number." or "SMS text required.", and a ModemError when the
// text does not fit one part.
SubmitPdu EncodeSubmitPDU(std::string_view serviceCenter, std::string_view number,
    std::string_view text, bool flash, bool multipart, bool statusReport, std::uint8_t partCount,
    std::uint8_t partNumber, std::uint8_t reference, TBFSMSEncoding encoding,
    std::uint8_t validPeriod);

// Decodes a PDU of a listing or reading reply. status is the stat value (0 to 4). Returns null
// for an empty PDU or a type that does not match the status; throws ConversionError for text
// that is not hexadecimal, a PDU shorter than its fields or a time stamp that is no date.
std::unique_ptr<TBFSMS> DecodePDU(std::string_view pdu, int index, int status);

// The parts a text is sent in: septet texts (AnsiToGsm applied) for se7Bit, UTF-8 texts
// otherwise. An empty text gives one empty part. An escape pair or a surrogate pair is never
// split. Throws ModemError when more than MaxParts parts would be needed.
std::vector<std::string> SplitSMSText(std::string_view text, TBFSMSEncoding encoding);

// Number of parts SplitSMSText gives for text (may exceed MaxParts; never throws).
int SMSPartCount(std::string_view text, TBFSMSEncoding encoding);

// True when every character is a digit or "+".
bool isValidPhoneNumber(std::string_view number);

} // namespace modem
