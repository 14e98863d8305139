#pragma once

#include "modem/ModemDateTime.h"

#include <string>
#include <string_view>

// The delivery table: one row per sent message with the reference the network gave it, and
// the status report that comes back for it. Statement texts and the rules that match a report
// to its message; the gateway runs them.
class DeliveryReports
{
public:
    // A message just sent: its id, the reference of its last part (the one asking for the
    // report), the number it went to, the send time now().
    static std::string recordSent(std::string_view msgId, int reference, std::string_view number);
    // The sends that may own a report of this reference: the last seven days, those still
    // without a final report first, the latest first.
    static std::string candidates(int reference);
    // The report's status (TP-Status), its meaning and its discharge time on the row dlvId.
    static std::string recordReport(
        std::string_view dlvId, int status, const modem::ModemDateTime &discharge);

    // A report's recipient and a sent number name the same line: the same digits, or the same
    // last eight digits when one is written with its country code and the other without.
    static bool sameNumber(std::string_view reported, std::string_view sent);
    // What a TP-Status says: 1 delivered, 0 not delivered (the centre gave up), -1 not final
    // yet (the centre is still trying).
    static int delivered(int status);
};
