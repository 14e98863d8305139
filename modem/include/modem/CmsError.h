#pragma once

// What a modem's "+CMS ERROR: <n>" means, so that a log line tells a bad number from a busy
// network.

#include <string>

namespace modem {

// The meaning of a +CMS ERROR code (network causes 0-127, transfer-layer causes 128-255, modem
// errors 300-511), lower case; empty when the code has none of its own.
std::string cmsErrorMeaning(int code);

// The code of the first "+CMS ERROR: <n>" in a text (a reply, an error message); -1 when none.
int cmsErrorCode(const std::string &text);

// A modem failure as one log-friendly phrase: "+CMS ERROR: 42 (congestion)" for an error
// reply carrying a numeric code, the error line for another error reply, the message itself
// for anything else.
std::string describeModemFailure(const std::string &message);

} // namespace modem
