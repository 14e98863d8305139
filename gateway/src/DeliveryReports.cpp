/*
 * Builds the SQL for the delivery table and matches a status report to the message it reports on.
 * recordSent stores a sent message's reference. candidates lists the rows that a report's
 * reference may belong to, sameNumber picks one of them by phone number, and recordReport writes
 * the report's status into that row.
 */
#include "gateway_core/DeliveryReports.h"

#include "gateway_core/GatewayStatements.h"

#include "db/Connection.h"

namespace {

std::string digitsOf(std::string_view number)
{
    std::string d;
    for (char c : number) {
        if (c >= '0' && c <= '9')
            d += c;
    }
    return d;
}

} // namespace

std::string DeliveryReports::recordSent(
    std::string_view msgId, int reference, std::string_view number)
{
    return "INSERT INTO delivery (dlv_msg_id, dlv_reference, dlv_num_tel, dlv_date_envoi) VALUES ("
        + GatewayStatements::idLiteral(msgId) + ", " + std::to_string(reference) + ", "
        + db::Connection::quote(number) + ", now())";
}

std::string DeliveryReports::candidates(int reference)
{
    // Only rows sent in the last seven days are listed. Rows not yet reported come first, then the
    // newest, so a reused reference matches its latest open message.
    return "SELECT dlv_id, dlv_num_tel FROM delivery WHERE dlv_reference = "
        + std::to_string(reference)
        + " AND dlv_date_envoi > now() - INTERVAL 7 DAY"
          " ORDER BY dlv_delivered IS NULL DESC, dlv_date_envoi DESC, dlv_id DESC";
}

std::string DeliveryReports::recordReport(
    std::string_view dlvId, int status, const modem::ModemDateTime &discharge)
{
    const int d = delivered(status);
    const std::string when
        = discharge.isNull() ? std::string("NULL") : db::Connection::quote(discharge.toString());
    return "UPDATE delivery SET dlv_status = " + std::to_string(status)
        + ", dlv_delivered = " + (d < 0 ? std::string("NULL") : std::to_string(d))
        + ", dlv_date_rapport = " + when + " WHERE dlv_id = " + GatewayStatements::idLiteral(dlvId);
}

// Only digits are compared. When they differ, the last eight decide: "+33 6 12 34 56 78" and
// "0612345678" both end in "12345678" and match. Numbers with fewer than eight digits must be
// equal.
bool DeliveryReports::sameNumber(std::string_view reported, std::string_view sent)
{
    const std::string a = digitsOf(reported);
    const std::string b = digitsOf(sent);
    if (a.empty() || b.empty())
        return false;
    if (a == b)
        return true;
    constexpr std::size_t tail = 8;
    return a.size() >= tail && b.size() >= tail
        && a.compare(a.size() - tail, tail, b, b.size() - tail, tail) == 0;
}

// Returns 1, 0 or -1, and recordReport stores -1 as NULL. For example 0x00 gives 1, 0x30 gives -1
// and 0x45 gives 0.
int DeliveryReports::delivered(int status)
{
    // 0x00-0x1F: the transaction is complete (delivered, forwarded, replaced); 0x20-0x3F: the
    // centre keeps trying; 0x40 and above: it has given up.
    if (status < 0)
        return -1;
    if (status < 0x20)
        return 1;
    if (status < 0x40)
        return -1;
    return 0;
}
