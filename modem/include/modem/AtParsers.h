#pragma once

// Parsers of the modem's replies and indications: text in, values out, or ConversionError.
// The command exchange lives in TBFATCommandsClient; these functions do no I/O.

#include "modem/ModemTypes.h"
#include "modem/TBFKey.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modem {

class TBFSMSes;

// Splits a text into lines; CR, LF or CR LF end a line.
std::vector<std::string> splitLines(std::string_view text);
std::string trimmed(std::string_view text);
std::string upperCased(std::string_view text);
// A decimal integer (blanks around it allowed), or ConversionError.
int parseDecimal(std::string_view text);

// Supported-value group of a test reply: "0,2-3" -> "0,2,3". A bound that is not a digit
// leaves the group as it was.
std::string ExpandRanges(const std::string &group);

// AT+CNMI=? reply -> the AT+CNMI= command to send, or empty when the modem offers neither mode
// 1 nor mode 2.
//   +CNMI: (mode),(mt),(bm),(ds),(bfr)
std::string cnmiCommandFor(const std::string &reply);

// AT+CSCA? reply -> the service centre number ("+" added for type 145).
//   +CSCA: "<number>",<type>
std::string parseServiceCenter(const std::string &reply);

// AT+CPMS? reply -> the storage of slot 0, 1 or 2 (mmUnknown for another slot).
//   +CPMS: "<mem1>",used,total,"<mem2>",used,total,"<mem3>",used,total
TBFSMSMemory parseMemory(const std::string &reply, int slot);
TBFSMSMemory memoryFromName(std::string_view name);
// "MT", "ME", "SM" ("SM" also for mmUnknown).
std::string memoryName(TBFSMSMemory memory);

// AT+CMGS reply -> the message reference, read on the "+CMGS:" line alone (an unsolicited
// line may stand between it and the final "OK"); false when it is missing or not a number.
//   +CMGS: <mr>[,<scts>]
bool parseCmgsReference(const std::string &reply, int &reference);

// One entry of a listing: the header's index and stat, and the PDU line (trimmed).
struct ListingEntry
{
    int index = 0;
    int status = 0;
    std::string pdu;
    bool hasPdu = false; // false when no PDU line followed the header
};

// AT+CMGL reply -> its entries, found by their "+CMGL:" headers wherever they stand (with or
// without echo); each PDU is the next line that is neither blank nor an unsolicited line. A
// header whose index or stat is not a number throws.
//   +CMGL: <index>,<stat>,[<alpha>],<length><CR><LF><pdu>
std::vector<ListingEntry> parseListing(const std::string &reply);

// AT+CMGR reply -> its entries (index left 0), found by the "+CMGR:" header. Throws on a bad
// stat or a missing PDU line.
//   +CMGR: <stat>,[<alpha>],<length><CR><LF><pdu>
std::vector<ListingEntry> parseReadReply(const std::string &reply);

// Text-mode AT+CMGL reply -> the indexes of its entries (the texts are not read).
//   +CMGL: <index>,<stat>,<oa/da>,[<alpha>],[<scts>]...<CR><LF><data>
std::vector<int> parseTextListingIndexes(const std::string &reply);

// AT+CPMS=? reply -> the storages each of the three slots accepts.
//   +CPMS: (list of <mem1>s),(list of <mem2>s),(list of <mem3>s)
std::vector<std::vector<std::string>> parseMemoryTest(const std::string &reply);

// AT+CPIN? reply -> the code the SIM waits for ("READY", "SIM PIN", "SIM PUK", ...), empty
// when the reply holds none.
//   +CPIN: <code>
std::string parsePinState(const std::string &reply);

// A number a modem in the UCS2 character set gives as hexadecimal ("002B0033..."), decoded;
// anything else unchanged.
std::string decodeUcs2Number(const std::string &text);
// A number written for a modem in the UCS2 character set.
std::string encodeUcs2Number(const std::string &number);

// Gathers the further parts of concatenated messages into the Parts of their first part: parts
// of the same sender, whole reference and part count, each part number once and in range.
void mergeParts(TBFSMSes &list);

// Cuts the complete "+CMTI:", "+CDSI:" and "+CKEV:" lines out of a receive buffer and hands
// each to post as a notification (code, first, second): 4028 / 4029 (storage, index) and
// 4027 (key, press). Incomplete lines stay; lines with fields that are not numbers are dropped.
void scanIndications(
    std::string &buffer, const std::function<void(int code, int first, int second)> &post);

} // namespace modem
