/*
 * Turns modem failure text into a readable message. cmsErrorCode finds a "+CMS ERROR:" code
 * anywhere in the text, and cmsErrorMeaning looks that number up in a fixed table.
 * describeModemFailure joins the two. Without such a code it falls back to the first line that
 * mentions ERROR, and then to the text unchanged. The table is built once on first use and only
 * read afterwards.
 */
#include "modem/CmsError.h"

#include "modem/AtParsers.h"

#include <charconv>
#include <map>

namespace modem {

std::string cmsErrorMeaning(int code)
{
    // Keyed by the numeric error code; a number absent here, such as 2 or 400, gets no meaning
    // rather than a guess.
    static const std::map<int, const char *> meanings {
        // Relay-layer causes of the network.
        { 1, "unassigned number" },
        { 8, "operator determined barring" },
        { 10, "call barred" },
        { 21, "short message transfer rejected" },
        { 22, "memory capacity exceeded" },
        { 27, "destination out of service" },
        { 28, "unidentified subscriber" },
        { 29, "facility rejected" },
        { 30, "unknown subscriber" },
        { 38, "network out of order" },
        { 41, "temporary failure" },
        { 42, "congestion" },
        { 47, "resources unavailable" },
        { 50, "requested facility not subscribed" },
        { 69, "requested facility not implemented" },
        { 81, "invalid short message transfer reference value" },
        { 95, "invalid message" },
        { 96, "invalid mandatory information" },
        { 97, "message type non-existent or not implemented" },
        { 98, "message not compatible with short message protocol state" },
        { 99, "information element non-existent or not implemented" },
        { 111, "protocol error" },
        { 127, "interworking error" },
        // Transfer-layer failure causes of the service centre.
        { 128, "telematic interworking not supported" },
        { 129, "short message type 0 not supported" },
        { 130, "cannot replace short message" },
        { 143, "unspecified protocol identifier error" },
        { 144, "data coding scheme not supported" },
        { 145, "message class not supported" },
        { 159, "unspecified data coding scheme error" },
        { 160, "command cannot be actioned" },
        { 161, "command unsupported" },
        { 175, "unspecified command error" },
        { 176, "TPDU not supported" },
        { 192, "service centre busy" },
        { 193, "no service centre subscription" },
        { 194, "service centre system failure" },
        { 195, "invalid destination address" },
        { 196, "destination barred" },
        { 197, "duplicate message rejected" },
        { 198, "validity period format not supported" },
        { 199, "validity period not supported" },
        { 208, "SIM message storage full" },
        { 209, "no message storage on the SIM" },
        { 210, "error in the mobile" },
        { 211, "memory capacity exceeded" },
        { 212, "SIM toolkit busy" },
        { 213, "SIM data download error" },
        { 255, "unspecified error" },
        // Errors of the modem itself.
        { 300, "modem failure" },
        { 301, "message service of the modem reserved" },
        { 302, "operation not allowed" },
        { 303, "operation not supported" },
        { 304, "invalid PDU mode parameter" },
        { 305, "invalid text mode parameter" },
        { 310, "SIM not inserted" },
        { 311, "SIM PIN required" },
        { 312, "PH-SIM PIN required" },
        { 313, "SIM failure" },
        { 314, "SIM busy" },
        { 315, "SIM wrong" },
        { 316, "SIM PUK required" },
        { 317, "SIM PIN2 required" },
        { 318, "SIM PUK2 required" },
        { 320, "memory failure" },
        { 321, "invalid memory index" },
        { 322, "memory full" },
        { 330, "service centre address unknown" },
        { 331, "no network service" },
        { 332, "network timeout" },
        { 340, "no acknowledgement expected" },
        { 500, "unknown error" },
    };
    const auto it = meanings.find(code);
    // An unknown code yields an empty string, which describeModemFailure takes as a sign to print
    // the number alone.
    return it == meanings.end() ? std::string() : std::string(it->second);
}

int cmsErrorCode(const std::string &text)
{
    static constexpr std::string_view head = "+CMS ERROR:";
    // The head is matched without regard to case, so "+cms error:" is found as well.
    const std::string upper = upperCased(text);
    const std::size_t at = upper.find(head);
    if (at == std::string::npos)
        return -1;
    // Spaces after the colon are skipped; for "+CMS ERROR: 304" parsing starts at the '3' and
    // gives 304.
    std::size_t p = at + head.size();
    while (p < text.size() && text[p] == ' ')
        ++p;
    int code = -1;
    const auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), code);
    // The result is -1 when the head is missing or no digits follow it, as in "+CMS ERROR: busy";
    // any text after the digits is ignored.
    return ec == std::errc() && end != text.data() + p ? code : -1;
}

std::string describeModemFailure(const std::string &message)
{
    const int code = cmsErrorCode(message);
    // A found code such as 304 becomes "+CMS ERROR: 304 (invalid PDU mode parameter)"; a code
    // outside the table drops the bracketed part.
    if (code >= 0) {
        const std::string meaning = cmsErrorMeaning(code);
        return "+CMS ERROR: " + std::to_string(code)
            + (meaning.empty() ? "" : " (" + meaning + ")");
    }
    // "Error executing AT command." and the error line after its line breaks: the error line
    // says more, on one line.
    for (const std::string &line : splitLines(message)) {
        // This match is case-sensitive and stops at the first line that contains ERROR, which is
        // returned through trimmed.
        if (line.find("ERROR") != std::string::npos)
            return trimmed(line);
    }
    // When there is neither a code nor an ERROR line, the caller gets the message as it came.
    return message;
}

} // namespace modem
