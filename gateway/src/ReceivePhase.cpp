/*
 * Runs one receive pass. It lists every message on the modem and stores incoming texts in the
 * inbox and status reports in the delivery table. Each message that reached the database is then
 * deleted from the modem. Multi-part messages wait in m_parts until take hands them back. Two sets
 * keyed by index and PDU last between passes: m_reported logs each undecodable message once, and
 * m_storedNotDeleted marks stored messages whose delete failed, so they are only deleted later.
 * run returns false only when the database connection was lost.
 */
#include "gateway_core/ReceivePhase.h"

#include "gateway_core/DeliveryReports.h"
#include "gateway_core/GatewayStatements.h"
#include "gateway_core/ServiceLogFile.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Result.h"
#include "modem/CmsError.h"
#include "modem/OsError.h"
#include "modem/TBFGSMModemClient.h"

#include <ctime>
#include <map>

namespace {

// Gives local time in the "YYYY-MM-DD HH:MM:SS" form, used for messages that carry no date.
std::string now()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

std::string dateOf(const modem::ModemDateTime &date)
{
    return date.isNull() ? now() : date.toString();
}

std::string listOf(const std::vector<int> &numbers)
{
    std::string s;
    for (int n : numbers)
        s += (s.empty() ? "" : ", ") + std::to_string(n);
    return s;
}

} // namespace

ReceivePhase::ReceivePhase(modem::TBFGSMModemClient &modem, ServiceLogFile &log,
    const GatewayStatements &sql, Options options)
    : m_modem(modem)
    , m_log(log)
    , m_sql(sql)
    , m_options(options)
    , m_parts(options.partsWait)
{ }

bool ReceivePhase::run(const Database &db)
{
    std::vector<modem::TBFGSMModemClient::ListedMessage> listed;
    // A failed listing returns true, because nothing was stored or deleted and the pass can end
    // normally.
    try {
        listed = m_modem.ListAll();
    } catch (const modem::OsError &e) {
        // The link broke under the listing: it is closed now, and the next pass reconnects.
        m_log.error("Error listing SMS: " + std::string(e.what()));
        return true;
    } catch (const std::exception &e) {
        // Nothing is lost: the messages stay on the modem for the next pass.
        m_log.error("Error listing SMS: " + modem::describeModemFailure(e.what()));
        return true;
    }

    std::map<int, std::string> pduAt;
    // The key pairs the index with the PDU, so a new message stored at a reused index is not taken
    // for the old one.
    std::set<std::pair<int, std::string>> present;
    int received = 0;
    for (const auto &m : listed) {
        pduAt[m.index] = m.pdu;
        present.insert({ m.index, m.pdu });
        // The count covers undecodable entries too, since they have no SMS to be a submit.
        if (!m.sms || m.sms->SMSType != modem::mtSubmit)
            ++received;
    }
    // Forget what the modem no longer holds.
    for (auto *kept : { &m_reported, &m_storedNotDeleted }) {
        for (auto it = kept->begin(); it != kept->end();)
            it = present.count(*it) ? std::next(it) : kept->erase(it);
    }
    m_log.debug("UNREAD SMS Number : " + std::to_string(received));

    bool lost = false;
    std::vector<ReceivedPartsBuffer::Part> parts;
    for (const auto &m : listed) {
        const std::pair<int, std::string> key { m.index, m.pdu };
        if (!m.sms) {
            if (m_reported.insert(key).second)
                m_log.error("Undecodable SMS left on the modem at index " + std::to_string(m.index)
                    + " (" + m.error + ") : PDU " + m.pdu);
            continue;
        }
        const modem::TBFSMS &sms = *m.sms;
        if (sms.SMSType == modem::mtSubmit)
            continue; // an outgoing message the modem keeps: not ours to store or delete
        // This message was stored on an earlier pass, and only its delete is tried again.
        if (m_storedNotDeleted.count(key)) {
            remove(m.index, m.pdu);
            continue;
        }
        m_log.debug("SMS DETAILS : " + sms.Text + " / " + sms.Number + " / "
            + std::to_string(sms.Reference));
        if (sms.SMSType == modem::mtDeliverReport) {
            // A report is deleted only when storeReport succeeded, including its optional inbox
            // copy.
            if (storeReport(db, sms, lost))
                remove(m.index, m.pdu);
        } else if (sms.PartCount > 1) {
            // Parts are not stored here. They are stored and deleted below, once m_parts hands
            // back their message.
            parts.push_back({ m.index, sms.Number, sms.PartReferenceFull, sms.PartCount,
                sms.PartNumber, sms.Text, sms.Date });
        } else if (store(db, { sms.Number, sms.Text, dateOf(sms.Date) }, lost)) {
            remove(m.index, m.pdu);
        }
        // A lost connection ends the pass at once. The messages not yet handled stay on the modem
        // for a later pass.
        if (lost)
            return false;
    }

    for (const ReceivedPartsBuffer::Message &msg :
        m_parts.take(parts, ReceivedPartsBuffer::Clock::now())) {
        using Kind = ReceivedPartsBuffer::Message::Kind;
        // Incomplete and Alone messages are logged and then stored like complete ones.
        if (msg.kind == Kind::Incomplete)
            m_log.error("Long SMS from " + msg.sender + " incomplete after "
                + std::to_string(m_options.partsWait.count()) + " s: parts "
                + listOf(msg.partNumbers) + " of " + std::to_string(msg.count)
                + " stored as they are");
        else if (msg.kind == Kind::Alone)
            m_log.error("Part " + listOf(msg.partNumbers) + " of " + std::to_string(msg.count)
                + " from " + msg.sender + " does not fit its message: stored on its own");
        // On a failure without a lost connection, this message's parts stay on the modem and the
        // next message is handled.
        if (!store(db, { msg.sender, msg.text, dateOf(msg.date) }, lost)) {
            if (lost)
                return false;
            continue;
        }
        // pduAt supplies the PDU that keys m_storedNotDeleted if a delete fails.
        for (int index : msg.indexes)
            remove(index, pduAt[index]);
    }
    if (m_parts.heldCount() > 0)
        m_log.debug("Long SMS waiting for parts : " + std::to_string(m_parts.heldCount()));
    return true;
}

bool ReceivePhase::store(const Database &db, const Stored &row, bool &lost)
{
    const std::string inbox = m_sql.names().inbox;
    // A row with the same number and date and a byte-exact text counts as already stored. BINARY
    // keeps a case-insensitive collation from matching a different text. A message stored on an
    // earlier pass is then only deleted, not inserted twice.
    const std::string already = "SELECT COUNT(*) FROM " + inbox
        + " WHERE msg_num_tel = " + db::Connection::quote(row.number)
        + " AND msg_datetime = " + db::Connection::quote(row.date) + " AND msg_text = BINARY "
        + db::Connection::quote(row.text);
    const std::string insert = m_sql.insertReceived(row.text, row.date, row.number);
    try {
        db::Result r = db.query(already);
        if (r.next() && r.text(0) != "0") {
            m_log.debug("Already in the inbox : " + insert);
            return true;
        }
    } catch (const db::DbError &e) {
        m_log.error("Database query error : " + already);
        // lost is set only when the error or the connection reports the loss. Other errors leave
        // it false, so the message stays on the modem and the pass goes on.
        lost = e.connectionLost() || db.lost();
        return false;
    }
    m_log.debug("SQL : : " + insert);
    try {
        db.execute(insert);
    } catch (const db::DbError &e) {
        m_log.error("Database update error : " + insert);
        lost = e.connectionLost() || db.lost();
        return false;
    }
    return true;
}

bool ReceivePhase::storeReport(const Database &db, const modem::TBFSMS &report, bool &lost)
{
    // The first candidate whose number matches wins, in the order candidates gives. A report with
    // no match is only logged and still counts as done, so it is deleted.
    const std::string select = DeliveryReports::candidates(report.Reference);
    try {
        std::string dlvId;
        {
            db::Result r = db.query(select);
            while (dlvId.empty() && r.next()) {
                if (DeliveryReports::sameNumber(report.Number, r.text(1)))
                    dlvId = r.text(0);
            }
        }
        if (dlvId.empty()) {
            m_log.info("Status report without a sent message : reference "
                + std::to_string(report.Reference) + " to " + report.Number);
        } else {
            const std::string update
                = DeliveryReports::recordReport(dlvId, report.ReportStatus, report.DischargeDate);
            m_log.debug(update);
            db.execute(update);
        }
    } catch (const db::DbError &e) {
        m_log.error("Database update error : " + select);
        lost = e.connectionLost() || db.lost();
        return false;
    }
    // With statusReportsToInbox, the report's text also goes to the inbox. If that store fails,
    // the report stays on the modem, and the next pass rewrites the same delivery values.
    if (!m_options.statusReportsToInbox)
        return true;
    return store(db, { report.Number, report.Text, dateOf(report.Date) }, lost);
}

// A successful delete clears the key from m_storedNotDeleted. A failed one records the key, so the
// next pass deletes the message without storing it again.
void ReceivePhase::remove(int index, const std::string &pdu)
{
    try {
        m_modem.DeleteSMS(index);
        m_storedNotDeleted.erase({ index, pdu });
    } catch (const std::exception &e) {
        // Stored already: never stored again, deleted again on the next pass.
        m_storedNotDeleted.insert({ index, pdu });
        m_log.error("Error deleting SMS at index " + std::to_string(index) + " : "
            + modem::describeModemFailure(e.what()));
    }
}
