// quorvel-pdu: encodes a text into SMS-SUBMIT PDUs and decodes a PDU, for debugging modems.

#include "modem/GsmAlphabet.h"
#include "modem/ModemError.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <vector>

using namespace modem;

namespace {

// Printed on stdout for --help or -h, and on stderr with exit code 2 when there are no arguments
// or the command line is wrong.
const char kUsage[]
    = "usage: quorvel-pdu encode --number N --text T [--encoding 7bit|8bit|ucs2] [--smsc S]\n"
      "                          [--flash] [--status-report] [--validity V] [--reference R]\n"
      "       quorvel-pdu decode [--status S] HEX\n"
      "encode prints one line per part: the PDU and the AT+CMGS length.\n"
      "decode prints the message as one JSON object; without --status, a received status is "
      "tried,\n"
      "then a stored one.\n";

// Kept apart from other exceptions so that main can reprint the usage and exit with 2 for
// command-line mistakes, while encoding or decoding failures exit with 1 and print only their
// message.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Accepts only a whole decimal string within [min, max]. "12x" stops at used 2, which is not its
// size 3, so it throws. "300" with 0..255 throws. Non-numeric or overflowing text makes stoi
// throw; used is then reset to 0, so the same range message results.
int number(const std::string &option, const std::string &text, int min, int max)
{
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(text, &used, 10);
    } catch (const std::exception &) {
        used = 0;
    }
    if (used != text.size() || text.empty() || v < min || v > max)
        throw UsageError(
            option + " takes a number from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

std::string jsonString(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char *typeName(TBFSMSType t)
{
    switch (t) {
    case mtDeliver:
        return "deliver";
    case mtSubmit:
        return "submit";
    case mtDeliverReport:
        return "status-report";
    default:
        return "none";
    }
}

const char *encodingName(TBFSMSEncoding e)
{
    switch (e) {
    case se7Bit:
        return "7bit";
    case se8Bit:
        return "8bit";
    // Every encoding other than 7-bit and 8-bit is printed as "ucs2".
    default:
        return "ucs2";
    }
}

int encode(const std::vector<std::string> &args)
{
    std::string numberText, text, smsc;
    bool haveNumber = false, haveText = false, flash = false, statusReport = false;
    TBFSMSEncoding encoding = se7Bit;
    // 255 is used when --validity is absent; reference -1 means that no --reference was given.
    int validity = 255;
    int reference = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // Consumes the next argument by advancing the loop's own i, so the next iteration does not
        // read the value as an option; an option given as the last argument throws.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size())
                throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--number") {
            numberText = value();
            haveNumber = true;
        } else if (a == "--text") {
            text = value();
            haveText = true;
        } else if (a == "--smsc") {
            smsc = value();
        } else if (a == "--encoding") {
            const std::string e = value();
            if (e == "7bit")
                encoding = se7Bit;
            else if (e == "8bit")
                encoding = se8Bit;
            else if (e == "ucs2")
                encoding = seUnicode;
            else
                throw UsageError("--encoding is 7bit, 8bit or ucs2");
        } else if (a == "--flash") {
            flash = true;
        } else if (a == "--status-report") {
            statusReport = true;
        } else if (a == "--validity") {
            validity = number(a, value(), 0, 255);
        } else if (a == "--reference") {
            reference = number(a, value(), 0, 255);
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    if (!haveNumber || !haveText)
        throw UsageError("encode needs --number and --text");
    // With no --reference, one random value in 0..254 (modulo 255) is drawn once, so all parts of
    // this run share it.
    if (reference < 0)
        reference = static_cast<int>(std::random_device()() % 255);

    // Each piece returned for the chosen encoding becomes one PDU; multipart is set only when
    // there is more than one piece.
    const std::vector<std::string> parts = SplitSMSText(text, encoding);
    const bool multipart = parts.size() > 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SubmitPdu p = EncodeSubmitPDU(smsc, numberText, parts[i], flash, multipart,
            statusReport, static_cast<std::uint8_t>(parts.size()), static_cast<std::uint8_t>(i + 1),
            static_cast<std::uint8_t>(reference), encoding, static_cast<std::uint8_t>(validity));
        // One line per part: the PDU hex, a space, then the length that AT+CMGS takes.
        std::cout << p.pdu << ' ' << p.cmgsLength() << '\n';
    }
    return 0;
}

int decode(const std::vector<std::string> &args)
{
    int status = -1;
    std::string hex;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--status") {
            if (i + 1 >= args.size())
                throw UsageError("--status needs a value");
            status = number("--status", args[++i], 0, 4);
        } else if (hex.empty() && !args[i].empty() && args[i][0] != '-') {
            hex = args[i];
        } else {
            throw UsageError("unexpected argument " + args[i]);
        }
    }
    if (hex.empty())
        throw UsageError("decode needs a PDU");
    std::unique_ptr<TBFSMS> sms;
    // An explicit --status decodes with only that status. Otherwise status 0 is tried, then 2,
    // which is the received-then-stored order that the usage text describes.
    if (status >= 0) {
        sms = DecodePDU(hex, 0, status);
    } else {
        sms = DecodePDU(hex, 0, 0);
        if (!sms)
            sms = DecodePDU(hex, 0, 2);
    }
    // DecodePDU returning null ends with exit code 1 and no usage text, since the command line
    // itself was valid.
    if (!sms) {
        std::cerr << "quorvel-pdu: the PDU is not a message of the given status\n";
        return 1;
    }
    // int() makes every numeric field print as a number whatever its type; the date is JSON null
    // when it is unset.
    std::cout << "{\"type\":\"" << typeName(sms->SMSType) << "\",\"status\":" << int(sms->Status)
              << ",\"number\":" << jsonString(sms->Number)
              << ",\"service_centre\":" << jsonString(sms->ServiceCenter) << ",\"date\":"
              << (sms->Date.isNull() ? std::string("null") : jsonString(sms->Date.toString()))
              << ",\"text\":" << jsonString(sms->Text) << ",\"encoding\":\""
              << encodingName(sms->Encoding) << "\",\"reference\":" << int(sms->Reference)
              << ",\"part_reference\":" << int(sms->PartReference)
              << ",\"part_count\":" << int(sms->PartCount)
              << ",\"part_number\":" << int(sms->PartNumber) << "}\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // args leaves out the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty()) {
            std::cerr << kUsage;
            return 2;
        }
        if (args[0] == "--help" || args[0] == "-h") {
            std::cout << kUsage;
            return 0;
        }
        const std::string command = args[0];
        // The command word is dropped, so encode and decode see only their own options.
        args.erase(args.begin());
        if (command == "encode")
            return encode(args);
        if (command == "decode")
            return decode(args);
        throw UsageError("unknown command " + command);
    } catch (const UsageError &e) {
        std::cerr << "quorvel-pdu: " << e.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "quorvel-pdu: " << e.what() << "\n";
        return 1;
    }
}
