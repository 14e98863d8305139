// The simulator as a client sees it: raw AT text over its pseudo-terminal.

#include "SimHarness.h"

#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

#include <regex>

using modemsim::Json;

namespace {

// The verbose final result, framed by CR LF on both sides. The tests append it after the echo
// "command\r".
const std::string Ok = "\r\nOK\r\n";
// The worked example: "abc" to +33612345678, 7-bit, status report asked, no service centre.
const std::string AbcPdu = "0031000B913316325476F80000FF0361F118";

// One entry of a PDU-mode listing: the index, stat and length from the "+CMGL: " header, plus the
// hex PDU on the next line.
struct Entry
{
    int index;
    int stat;
    int length;
    std::string pdu;
};

// The entries of an AT+CMGL reply.
std::vector<Entry> listing(const std::string &reply)
{
    std::vector<Entry> out;
    size_t pos = 0;
    // Each header runs to the next CR LF, and the PDU is the line after it. Searching resumes at
    // the end of that PDU line, so PDU text is never scanned as a header.
    while ((pos = reply.find("+CMGL: ", pos)) != std::string::npos) {
        size_t eol = reply.find("\r\n", pos);
        std::string header = reply.substr(pos + 7, eol - pos - 7);
        size_t pduEnd = reply.find("\r\n", eol + 2);
        Entry e {};
        // The format expects an empty field between stat and length; a non-empty field there gives
        // fewer than 3 fields and fails the expectation.
        int fields = std::sscanf(header.c_str(), "%d,%d,,%d", &e.index, &e.stat, &e.length);
        EXPECT_EQ(fields, 3) << header;
        e.pdu = reply.substr(eol + 2, pduEnd - eol - 2);
        out.push_back(e);
        pos = pduEnd;
    }
    return out;
}

// Each test gets its own simulator process and pseudo-terminal. The 100 ms report delay keeps the
// tests that wait for status reports short.
class ModemSimDialogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter gives each process a distinct name (d1, d2, ...) within one test run.
        m_sim = std::make_unique<SimProcess>(std::string("d") + std::to_string(++s_count));
        ASSERT_TRUE(m_sim->start({ "--report-delay-ms", "100" })) << m_sim->error();
        ASSERT_TRUE(m_port.open(m_sim->link()));
    }

    // The dialogue the modem client runs when it opens the modem.
    void initialise()
    {
        // Echo is switched on here, so each reply must be the command, a lone \r, then OK.
        for (const char *cmd :
            { "ATZ", "ATE1", "ATQ0", "ATV1", "AT+CFUN=1", "AT+CMGF=0", "AT+CNMI=2,1,0,2" })
            ASSERT_EQ(m_port.exchange(cmd), std::string(cmd) + "\r" + Ok);
    }

    // The two-step PDU submission: AT+CMGS=<length> must answer with its echo and the "\r\n> "
    // prompt. The PDU is then written ending in Ctrl-Z, and the caller gets whatever readResult
    // collects, which the tests show begins with the echoed PDU.
    std::string send(const std::string &pdu, int length)
    {
        std::string prompt = m_port.exchange("AT+CMGS=" + std::to_string(length));
        EXPECT_EQ(prompt, "AT+CMGS=" + std::to_string(length) + "\r\r\n> ");
        m_port.write(pdu + "\x1a");
        return m_port.readResult();
    }

    // Declared inline, so it needs no definition outside the class.
    static inline int s_count = 0;
    std::unique_ptr<SimProcess> m_sim;
    PtyPort m_port;
};

} // namespace

TEST_F(ModemSimDialogue, AnswersTheSessionCommandsAsAModemDoes)
{
    struct Case
    {
        const char *command;
        const char *reply; // after the echo
    };
    // The cases run in order on one modem, so later replies depend on earlier ones. Each CSCA
    // query shows the centre set just before it. AT+CPIN="1234" gives plain ERROR until AT+CMEE=1
    // switches to "+CME ERROR: 3". CMEE=2 turns the CMGR error into text. The set form of CPMS
    // answers with used,total for each storage, and MT's 130 is SM's 30 plus ME's 100.
    const Case cases[] = {
        { "AT", "\r\nOK\r\n" },
        { "ATZ", "\r\nOK\r\n" },
        { "AT+CMGF=0", "\r\nOK\r\n" },
        { "AT+CMGF?", "\r\n+CMGF: 0\r\n\r\nOK\r\n" },
        { "AT+CMGF=1", "\r\nERROR\r\n" },
        { "AT+CNMI=?", "\r\n+CNMI: (0-2),(0-3),(0,2),(0-2),(0,1)\r\n\r\nOK\r\n" },
        { "AT+CNMI=2,1,0,2", "\r\nOK\r\n" },
        { "AT+CNMI?", "\r\n+CNMI: 2,1,0,2,0\r\n\r\nOK\r\n" },
        { "AT+CNMI=3,1,0,2", "\r\n+CMS ERROR: 303\r\n" },
        { "AT+CSCA?", "\r\n+CSCA: \"+21698000000\",145\r\n\r\nOK\r\n" },
        { "AT+CSCA=\"+21698000001\", 145", "\r\nOK\r\n" },
        { "AT+CSCA?", "\r\n+CSCA: \"+21698000001\",145\r\n\r\nOK\r\n" },
        { "AT+CSCA=\"21698000002\",129", "\r\nOK\r\n" },
        { "AT+CSCA?", "\r\n+CSCA: \"21698000002\",129\r\n\r\nOK\r\n" },
        { "AT+CSCA=\"+2169x\"", "\r\nERROR\r\n" },
        { "AT+CPMS?", "\r\n+CPMS: \"ME\",0,100,\"ME\",0,100,\"ME\",0,100\r\n\r\nOK\r\n" },
        { "AT+CPMS=\"SM\",\"ME\",\"MT\"", "\r\n+CPMS: 0,30,0,100,0,130\r\n\r\nOK\r\n" },
        { "AT+CPMS?", "\r\n+CPMS: \"SM\",0,30,\"ME\",0,100,\"MT\",0,130\r\n\r\nOK\r\n" },
        { "AT+CPMS=\"XX\"", "\r\n+CMS ERROR: 302\r\n" },
        { "AT+CPMS=\"ME\", \"ME\", \"ME\"", "\r\n+CPMS: 0,100,0,100,0,100\r\n\r\nOK\r\n" },
        { "AT+CKPD=?", "\r\nOK\r\n" },
        { "AT+CMEC=2", "\r\nOK\r\n" },
        { "AT+CMER=2,1,0,0", "\r\nOK\r\n" },
        { "AT+CMER=3,2,0,0", "\r\nOK\r\n" },
        { "AT+CMER=4", "\r\nERROR\r\n" },
        { "AT+CGMI", "\r\nQuorvel\r\n\r\nOK\r\n" },
        { "AT+CGMM", "\r\nQSIM-900\r\n\r\nOK\r\n" },
        { "AT+CGSN", "\r\n356938035643809\r\n\r\nOK\r\n" },
        { "AT+CIMI", "\r\n605021234567890\r\n\r\nOK\r\n" },
        { "ATI", "\r\nQuorvel QSIM-900\r\nRevision: 1.0.4\r\n\r\nOK\r\n" },
        { "AT+CSQ", "\r\n+CSQ: 21,99\r\n\r\nOK\r\n" },
        { "AT+CREG?", "\r\n+CREG: 0,1\r\n\r\nOK\r\n" },
        { "AT+CSMS?", "\r\n+CSMS: 0,1,1,1\r\n\r\nOK\r\n" },
        { "AT+CSCS=\"GSM\"", "\r\nOK\r\n" },
        { "AT+CPIN?", "\r\n+CPIN: READY\r\n\r\nOK\r\n" },
        { "AT+CPIN=\"1234\"", "\r\nERROR\r\n" },
        { "AT+CMEE=1", "\r\nOK\r\n" },
        { "AT+CPIN=\"1234\"", "\r\n+CME ERROR: 3\r\n" },
        { "AT+CMEE=2", "\r\nOK\r\n" },
        { "AT+CMGR=99", "\r\n+CMS ERROR: invalid memory index\r\n" },
        { "AT+CMEE=0;+CMGF=0", "\r\nOK\r\n" },
        { "AT+CGMI;+CGMM", "\r\nQuorvel\r\n\r\nQSIM-900\r\n\r\nOK\r\n" },
        { "AT+CGMI;+CMGF=0;+CMGF?", "\r\nQuorvel\r\n\r\n+CMGF: 0\r\n\r\nOK\r\n" },
        { "AT+CMGR=99", "\r\n+CMS ERROR: 321\r\n" },
        { "AT+CMGL=5", "\r\n+CMS ERROR: 304\r\n" },
        { "AT+CMGL=4", "\r\nOK\r\n" },
        { "AT+XYZ", "\r\nERROR\r\n" },
        { "ATX1", "\r\nERROR\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(m_port.exchange(c.command), std::string(c.command) + "\r" + c.reply);
    }

    // Echo off, numeric result codes, and lines that are no command.
    EXPECT_EQ(m_port.exchange("ATE0"), "ATE0\r" + Ok);
    // With echo off, the reply is just the result.
    EXPECT_EQ(m_port.exchange("AT"), Ok);
    // Not a command: nothing is expected for it, because the next read sees only ATV0's reply.
    m_port.write("hello\r");
    m_port.write("ATV0\r");
    // With V0, results are single digits ended by a lone \r: 0 for OK and 4 for ERROR.
    EXPECT_EQ(m_port.readUntil("\r"), "0\r");
    m_port.write("AT\r");
    EXPECT_EQ(m_port.readUntil("\r"), "0\r");
    m_port.write("AT+XYZ\r");
    EXPECT_EQ(m_port.readUntil("\r"), "4\r");
    // Echo is still off when this line arrives, so its reply carries no echo even though E1
    // switches echo back on.
    EXPECT_EQ(m_port.exchange("ATV1E1"), Ok);
    // ATZ restores echo and verbose codes but not the storages' contents or the centre.
    EXPECT_EQ(m_port.exchange("ATZ"), "ATZ\r" + Ok);
    // The centre is still the one set by the earlier case with type 129.
    EXPECT_EQ(m_port.exchange("AT+CSCA?"), "AT+CSCA?\r\r\n+CSCA: \"21698000002\",129\r\n" + Ok);
}

TEST_F(ModemSimDialogue, SendsAMessageRecordsItAndReportsItsDelivery)
{
    initialise();
    // The first accepted submission gets reference 1.
    EXPECT_EQ(send(AbcPdu, 17), AbcPdu + "\x1a\r\n+CMGS: 1\r\n" + Ok);

    // record() holds one JSON element per submission, refused ones included, with the decoded
    // fields checked below.
    auto record = m_sim->record();
    ASSERT_EQ(record.size(), 1u);
    const Json &r = record[0];
    EXPECT_TRUE(r["accepted"].toBool());
    EXPECT_EQ(r["reference"].toInt(), 1);
    EXPECT_EQ(r["pdu"].toString(), AbcPdu);
    EXPECT_EQ(r["length"].toInt(), 17);
    EXPECT_EQ(r["destination"].toString(), "+33612345678");
    EXPECT_EQ(r["text"].toString(), "abc");
    EXPECT_EQ(r["encoding"].toString(), "7bit");
    EXPECT_TRUE(r["concat"].isNull());
    EXPECT_TRUE(r["status_report"].toBool());
    EXPECT_EQ(r["time"].toString().size(), 24u);

    // The report is stored and announced after the configured delay.
    EXPECT_EQ(m_port.readUntil("\r\n+CDSI: \"ME\",1\r\n"), "\r\n+CDSI: \"ME\",1\r\n");
    std::string reply = m_port.exchange("AT+CMGL=0");
    auto entries = listing(reply);
    ASSERT_EQ(entries.size(), 1u) << reply;
    EXPECT_EQ(entries[0].index, 1);
    EXPECT_EQ(entries[0].stat, 0);
    // The stored report has an 8-octet centre field before its TPDU, and length counts only TPDU
    // octets, so the hex text is 2 × length + 16 characters long.
    EXPECT_EQ(entries[0].length * 2 + 16, int(entries[0].pdu.size())); // centre field: 8 octets
    auto sms = modem::DecodePDU(entries[0].pdu, entries[0].index, entries[0].stat);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->SMSType, modem::mtDeliverReport);
    EXPECT_EQ(sms->Reference, 1);
    EXPECT_EQ(sms->Number, "+33612345678");
    EXPECT_EQ(sms->ServiceCenter, "+21698000000");

    // A long message as the modem client sends it: two parts, only the last asks for a report.
    std::string text(200, 'x');
    // 200 'x' characters in 7-bit do not fit one message, so the split must give at least two
    // parts.
    auto parts = modem::SplitSMSText(text, modem::se7Bit);
    const size_t n = parts.size();
    ASSERT_GE(n, 2u);
    for (size_t i = 0; i < n; ++i) {
        // The record checks below bear out a part count of n, part number i + 1 and a
        // concatenation reference of 77.
        auto submit = modem::EncodeSubmitPDU("", "+21698123456", parts[i], false, true, true,
            std::uint8_t(n), std::uint8_t(i + 1), 77, modem::se7Bit, 255);
        // References carry on from the earlier send, so part i + 1 gets reference i + 2.
        EXPECT_EQ(send(submit.pdu, submit.cmgsLength()),
            submit.pdu + "\x1a\r\n+CMGS: " + std::to_string(i + 2) + "\r\n" + Ok);
    }
    record = m_sim->record();
    ASSERT_EQ(record.size(), n + 1);
    std::string joined;
    // record[0] is the single "abc" send, so the parts occupy elements 1 to n.
    for (size_t i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record[i]["reference"].toInt(), int(i + 1));
        EXPECT_EQ(record[i]["destination"].toString(), "+21698123456");
        EXPECT_EQ(record[i]["concat"]["reference"].toInt(), 77);
        EXPECT_EQ(record[i]["concat"]["count"].toInt(), int(n));
        EXPECT_EQ(record[i]["concat"]["number"].toInt(), int(i));
        EXPECT_EQ(record[i]["status_report"].toBool(), i == n);
        joined += record[i]["text"].toString();
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(m_port.readUntil("+CDSI: \"ME\",2\r\n"), "\r\n+CDSI: \"ME\",2\r\n");
    // Nothing more arrives within 500 ms, so only the last part produced a report.
    EXPECT_EQ(m_port.readFor(500), ""); // one report for all the parts
}

TEST_F(ModemSimDialogue, RefusesMalformedPdusAndCancelsOnEscape)
{
    initialise();
    // The length counts the octets after the centre field: 16 does not fit this PDU.
    EXPECT_EQ(send(AbcPdu, 16), AbcPdu + "\x1a\r\n+CMS ERROR: 304\r\n");
    // An SMS-DELIVER is not something to send.
    const std::string deliver = "00040B911296183254F6000062213110203040"
                                "02E834";
    // The length 19 is the octet count of this PDU, so only its message type causes the refusal.
    EXPECT_EQ(send(deliver, 19), deliver + "\x1a\r\n+CMS ERROR: 304\r\n");
    // "ZZ" is not hex, so the first octet cannot be read.
    EXPECT_EQ(
        send("ZZ" + AbcPdu.substr(2), 17), "ZZ" + AbcPdu.substr(2) + "\x1a\r\n+CMS ERROR: 304\r\n");
    // A length of 1 is refused at once, with no prompt.
    EXPECT_EQ(m_port.exchange("AT+CMGS=1"), "AT+CMGS=1\r\r\n+CMS ERROR: 304\r\n");
    EXPECT_EQ(m_port.exchange("AT+CMGS=17"), "AT+CMGS=17\r\r\n> ");
    // Esc abandons the typed body: the echo comes back and then OK, and nothing is submitted.
    m_port.write("0031\x1b");
    EXPECT_EQ(m_port.readUntil(Ok), "0031\x1b" + Ok);
    EXPECT_EQ(m_port.exchange("AT"), "AT\r" + Ok);
    auto record = m_sim->record();
    // The three records come from the refused sends at the top; neither the AT+CMGS=1 line nor the
    // cancelled body left a record.
    ASSERT_EQ(record.size(), 3u); // the refused PDUs; the cancelled one was never given
    EXPECT_FALSE(record[0]["accepted"].toBool());
    EXPECT_EQ(record[0]["error"].toInt(), 304);
}

// A network refuses a destination it cannot route: no digits, or more than 20.
TEST_F(ModemSimDialogue, RefusesDestinationsNoNetworkTakes)
{
    initialise();
    struct Case
    {
        const char *name;
        std::string tpdu; // after the empty centre field
        std::string answer;
    };
    // SMS-SUBMIT, reference 0, the address, then PID 0, DCS 0, one septet 'A'.
    const std::string tail = "00000141";
    // Spaces in the hex are only for reading and are stripped below. The 20-digit case gets
    // reference 1 after the two refusals before it, so refused destinations use up no reference.
    const Case cases[] = {
        { "empty", "01000081" + tail, "\r\n+CMS ERROR: 96\r\n" },
        { "21 digits", "010015912143658709214365870 9F1" + tail, "\r\n+CMS ERROR: 1\r\n" },
        { "20 digits", "01001491214365870921436587 09" + tail, "\r\n+CMGS: 1\r\n\r\nOK\r\n" },
        // A named sender is not judged by its length in digits.
        { "alphanumeric", "010008D0C1E1F008" + tail, "\r\n+CMGS: 2\r\n\r\nOK\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string tpdu;
        for (char ch : c.tpdu)
            if (ch != ' ')
                tpdu += ch;
        const std::string pdu = "00" + tpdu;
        // The length is the TPDU's octet count, which is its hex length halved, without the "00"
        // centre field.
        EXPECT_EQ(send(pdu, static_cast<int>(tpdu.size() / 2)), pdu + "\x1a" + c.answer);
    }
    const auto record = m_sim->record();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[0]["error"].toInt(), 96);
    EXPECT_EQ(record[1]["error"].toInt(), 1);
    EXPECT_TRUE(record[2]["accepted"].toBool());
}

TEST_F(ModemSimDialogue, ReferencesCountFrom1To255AndWrap)
{
    initialise();
    // The control channel sets the next reference to hand out. The sequence 254, 255, 1, 2 shows
    // that 0 is skipped on wrap.
    ASSERT_TRUE(m_sim->control(R"({"cmd":"next-reference","value":254})")["ok"].toBool());
    for (int expected : { 254, 255, 1, 2 }) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(
            send(AbcPdu, 17), AbcPdu + "\x1a\r\n+CMGS: " + std::to_string(expected) + "\r\n" + Ok);
    }
}

TEST_F(ModemSimDialogue, ListsAMultipartMessageReceivedOutOfOrder)
{
    initialise();
    std::string text;
    // The text repeats "partN {é} " 20 times, mixing braces and an accented letter into a text
    // long enough for three parts.
    for (int i = 0; i < 20; ++i)
        text += "part" + std::to_string(i) + " {é} ";
    // The parts arrive in the order 2, 1, 3, so storage index 1 holds part 2. Each arrival is
    // announced with +CMTI.
    Json answer = m_sim->control(R"({"cmd":"receive","from":"+21698123456","text":")" + text
        + R"(","parts":3,"order":[2,1,3],"reference":200})");
    ASSERT_TRUE(answer["ok"].toBool()) << answer.dump();
    EXPECT_EQ(answer["parts"].toInt(), 3);
    for (int index : { 1, 2, 3 }) {
        std::string line = "\r\n+CMTI: \"ME\"," + std::to_string(index) + "\r\n";
        EXPECT_EQ(m_port.readUntil(line), line);
    }

    std::string reply = m_port.exchange("AT+CMGL=0");
    ASSERT_EQ(reply.substr(0, 11), "AT+CMGL=0\r\r");
    auto entries = listing(reply);
    ASSERT_EQ(entries.size(), 3u) << reply;
    std::vector<std::string> byPart(3);
    std::vector<int> order;
    for (const Entry &e : entries) {
        EXPECT_EQ(e.stat, 0);
        auto sms = modem::DecodePDU(e.pdu, e.index, e.stat);
        ASSERT_TRUE(sms);
        EXPECT_EQ(sms->Number, "+21698123456");
        EXPECT_EQ(sms->PartReference, 200);
        EXPECT_EQ(sms->PartCount, 3);
        order.push_back(sms->PartNumber);
        byPart[sms->PartNumber - 1] = sms->Text;
    }
    // The listing goes by storage index, so the part numbers come back as 2, 1, 3.
    EXPECT_EQ(order, (std::vector<int> { 2, 1, 3 }));
    EXPECT_EQ(byPart[0] + byPart[1] + byPart[2], text);

    // Listing unread messages marked them read.
    EXPECT_EQ(m_port.exchange("AT+CMGL=0"), "AT+CMGL=0\r" + Ok);
    EXPECT_EQ(listing(m_port.exchange("AT+CMGL=1")).size(), 3u);
    EXPECT_EQ(listing(m_port.exchange("AT+CMGL=4")).size(), 3u);
    EXPECT_EQ(m_port.exchange("AT+CPMS?"),
        "AT+CPMS?\r\r\n+CPMS: \"ME\",3,100,\"ME\",3,100,\"ME\",3,100\r\n" + Ok);
}

TEST_F(ModemSimDialogue, IndicationsFollowCnmi)
{
    initialise();
    const std::string ucs2 = "مرحبا l'heure";
    // Direct routing: +CMT with the PDU, nothing stored.
    ASSERT_EQ(m_port.exchange("AT+CNMI=2,2,0,1"), "AT+CNMI=2,2,0,1\r" + Ok);
    Json answer = m_sim->control(
        R"({"cmd":"receive","text":")" + ucs2 + R"(","encoding":"ucs2","from":"Quorvel"})");
    ASSERT_TRUE(answer["ok"].toBool()) << answer.dump();
    // The control answer returns the generated PDUs as hex strings.
    std::string pdu = answer["pdus"].toArray()[0].toString();
    // The +CMT length leaves out the 8-octet centre field, just as the listing length does.
    std::string expected
        = "\r\n+CMT: ," + std::to_string(pdu.size() / 2 - 8) + "\r\n" + pdu + "\r\n";
    EXPECT_EQ(m_port.readUntil(pdu + "\r\n"), expected);
    auto sms = modem::DecodePDU(pdu, 0, 0);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->Text, ucs2);
    EXPECT_EQ(sms->Number, "Quorvel");
    // A message routed directly is not stored, so the full listing is empty.
    EXPECT_EQ(m_port.exchange("AT+CMGL=4"), "AT+CMGL=4\r" + Ok);

    // Mode 0: stored, not announced.
    ASSERT_EQ(m_port.exchange("AT+CNMI=0,1,0,2"), "AT+CNMI=0,1,0,2\r" + Ok);
    ASSERT_TRUE(m_sim->control(R"({"cmd":"receive","text":"quiet"})")["ok"].toBool());
    EXPECT_EQ(m_port.readFor(300), "");
    // Mode 0 announced nothing for 300 ms, but the message was still stored.
    EXPECT_EQ(listing(m_port.exchange("AT+CMGL=4")).size(), 1u);

    // An indication never cuts into a message being typed: it follows the reply.
    ASSERT_EQ(m_port.exchange("AT+CNMI=2,1,0,2"), "AT+CNMI=2,1,0,2\r" + Ok);
    ASSERT_EQ(m_port.exchange("AT+CMGS=17"), "AT+CMGS=17\r\r\n> ");
    ASSERT_TRUE(m_sim->control(R"({"cmd":"receive","text":"meanwhile"})")["ok"].toBool());
    m_port.write(AbcPdu + "\x1a");
    // The indication for the message that arrived while the body was being typed comes only after
    // the send's OK. It gets index 2 because "quiet" took index 1.
    EXPECT_EQ(m_port.readUntil("+CMTI: \"ME\",2\r\n"),
        AbcPdu + "\x1a\r\n+CMGS: 1\r\n" + Ok + "\r\n+CMTI: \"ME\",2\r\n");

    // Another storage for one message; a raw PDU given as a status report.
    Json toSim = m_sim->control(R"({"cmd":"receive","text":"on the SIM","storage":"SM"})");
    ASSERT_TRUE(toSim["ok"].toBool()) << toSim.dump();
    // A different storage numbers its own entries, so the first message on SM gets index 1 there.
    EXPECT_EQ(m_port.readUntil("+CMTI: \"SM\",1\r\n"), "\r\n+CMTI: \"SM\",1\r\n");
    // The SM message's PDU is injected again as a status report. It is stored in ME at index 3 and
    // announced with +CDSI.
    Json raw = m_sim->control(R"({"cmd":"receive-pdu","report":true,"pdu":")"
        + modemsim::Json(toSim["pdus"].toArray()[0]).toString() + "\"}");
    ASSERT_TRUE(raw["ok"].toBool()) << raw.dump();
    EXPECT_EQ(raw["index"].toInt(), 3);
    EXPECT_EQ(m_port.readUntil("+CDSI: \"ME\",3\r\n"), "\r\n+CDSI: \"ME\",3\r\n");
    // "0G" is not valid hex, so the injection is refused.
    EXPECT_FALSE(m_sim->control(R"({"cmd":"receive-pdu","pdu":"0G"})")["ok"].toBool());

    // A keypad event when AT+CMER asked for them.
    ASSERT_FALSE(m_sim->control(R"({"cmd":"key","key":"5","press":1})")["ok"].toBool());
    ASSERT_EQ(m_port.exchange("AT+CMER=3,2,0,0"), "AT+CMER=3,2,0,0\r" + Ok);
    ASSERT_TRUE(m_sim->control(R"({"cmd":"key","key":"5","press":1})")["ok"].toBool());
    EXPECT_EQ(m_port.readUntil("+CKEV: \"5\",1\r\n"), "\r\n+CKEV: \"5\",1\r\n");
}

TEST_F(ModemSimDialogue, ReadsDeletesAndFillsUp)
{
    initialise();
    for (const char *text : { "one", "two", "three" })
        ASSERT_TRUE(m_sim->control(std::string(R"({"cmd":"receive","text":")") + text + "\"}")["ok"]
                        .toBool());
    // Waits for the third indication so that no +CMTI line can land inside the replies read below.
    m_port.readUntil("+CMTI: \"ME\",3\r\n");

    std::string reply = m_port.exchange("AT+CMGR=2");
    ASSERT_EQ(reply.substr(0, 21), "AT+CMGR=2\r\r\n+CMGR: 0,");
    // Offset 12 is the start of the "+CMGR: " header, so this finds the end of the header line,
    // and the PDU starts 2 characters later.
    size_t pduStart = reply.find("\r\n", 12) + 2;
    auto sms
        = modem::DecodePDU(reply.substr(pduStart, reply.find("\r\n", pduStart) - pduStart), 2, 0);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->Text, "two");
    // Reading a message turns its stat from 0 to 1.
    EXPECT_EQ(m_port.exchange("AT+CMGR=2").substr(0, 21), "AT+CMGR=2\r\r\n+CMGR: 1,"); // read now

    EXPECT_EQ(m_port.exchange("AT+CMGD=1"), "AT+CMGD=1\r" + Ok);
    EXPECT_EQ(m_port.exchange("AT+CMGR=1"), "AT+CMGR=1\r\r\n+CMS ERROR: 321\r\n");
    // A deleted index gives error 321 both on read and on a second delete.
    EXPECT_EQ(m_port.exchange("AT+CMGD=1"), "AT+CMGD=1\r\r\n+CMS ERROR: 321\r\n");
    // The test form lists the indexes in use (2 and 3) and the delete flags 0 to 4.
    EXPECT_EQ(m_port.exchange("AT+CMGD=?"), "AT+CMGD=?\r\r\n+CMGD: (2,3),(0-4)\r\n" + Ok);
    // Delete flag 1: every read message (index 2), the unread one stays.
    EXPECT_EQ(m_port.exchange("AT+CMGD=1,1"), "AT+CMGD=1,1\r" + Ok);
    auto left = listing(m_port.exchange("AT+CMGL=4"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].index, 3);

    // A storage that fills up.
    ASSERT_TRUE(m_sim->control(R"({"cmd":"capacity","storage":"ME","total":2})")["ok"].toBool());
    ASSERT_TRUE(m_sim->control(R"({"cmd":"receive","text":"fits"})")["ok"].toBool());
    EXPECT_EQ(m_port.readUntil("\r\n+CMTI: \"ME\",1\r\n"), "\r\n+CMTI: \"ME\",1\r\n");
    Json full = m_sim->control(R"({"cmd":"receive","text":"does not fit"})");
    EXPECT_FALSE(full["ok"].toBool());
    EXPECT_EQ(full["error"].toString(), "memory full");
    // With the storage full, AT+CMGW fails with 322 before any prompt.
    EXPECT_EQ(m_port.exchange("AT+CMGW=17"), "AT+CMGW=17\r\r\n+CMS ERROR: 322\r\n");
    EXPECT_EQ(m_port.exchange("AT+CPMS?"),
        "AT+CPMS?\r\r\n+CPMS: \"ME\",2,2,\"ME\",2,2,\"ME\",2,2\r\n" + Ok);
    // Flag 4 deletes every entry whatever the index argument is, which makes room for the write
    // below.
    EXPECT_EQ(m_port.exchange("AT+CMGD=0,4"), "AT+CMGD=0,4\r" + Ok);
    EXPECT_EQ(m_port.exchange("AT+CMGW=17"), "AT+CMGW=17\r\r\n> ");
    m_port.write(AbcPdu + "\x1a");
    // After the wipe, the written PDU takes index 1 and is listed by stat 2 exactly as it was
    // written.
    EXPECT_EQ(m_port.readUntil(Ok), AbcPdu + "\x1a\r\n+CMGW: 1\r\n" + Ok);
    auto stored = listing(m_port.exchange("AT+CMGL=2"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].pdu, AbcPdu);
}

TEST(ModemSimTextMode, OnRequestItSpeaksTextModeToo)
{
    SimProcess sim("text");
    // Without --text-mode, AT+CMGF=1 answers ERROR, as in the first dialogue test.
    ASSERT_TRUE(sim.start({ "--text-mode", "--report-delay-ms", "100" })) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(port.exchange("AT+CMGF=?"), "AT+CMGF=?\r\r\n+CMGF: (0,1)\r\n" + Ok);
    EXPECT_EQ(port.exchange("AT+CMGF=1"), "AT+CMGF=1\r" + Ok);
    EXPECT_EQ(port.exchange("AT+CNMI=2,1,0,2"), "AT+CNMI=2,1,0,2\r" + Ok);
    // First octet 49: validity period present and a status report asked for.
    EXPECT_EQ(port.exchange("AT+CSMP=49,167,0,0"), "AT+CSMP=49,167,0,0\r" + Ok);
    EXPECT_EQ(port.exchange("AT+CMGS=\"+33612345678\""), "AT+CMGS=\"+33612345678\"\r\r\n> ");
    // In text mode the body is the text itself, ended by Ctrl-Z.
    port.write("Hello {you}\x1a");
    EXPECT_EQ(port.readResult(), "Hello {you}\x1a\r\n+CMGS: 1\r\n" + Ok);
    auto record = sim.record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0]["destination"].toString(), "+33612345678");
    EXPECT_EQ(record[0]["text"].toString(), "Hello {you}");
    EXPECT_EQ(record[0]["encoding"].toString(), "7bit");
    EXPECT_TRUE(record[0]["status_report"].toBool());

    EXPECT_EQ(port.readUntil("+CDSI: \"ME\",1\r\n"), "\r\n+CDSI: \"ME\",1\r\n");
    ASSERT_TRUE(
        sim.control(R"({"cmd":"receive","from":"+21698123456","text":"Bonjour"})")["ok"].toBool());
    EXPECT_EQ(port.readUntil("+CMTI: \"ME\",2\r\n"), "\r\n+CMTI: \"ME\",2\r\n");

    // A quoted time stamp made of two-digit fields with a signed two-digit zone. Only its shape is
    // checked.
    const std::string stamp
        = "\"[0-9]{2}/[0-9]{2}/[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}\"";
    // Index 1 is the status report from the send above, in its own header layout; index 2 is the
    // received text with its body on the next line.
    std::string list = port.exchange("AT+CMGL=\"ALL\"");
    EXPECT_TRUE(std::regex_match(list,
        std::regex("AT\\+CMGL=\"ALL\"\r\r\n"
                   "\\+CMGL: 1,\"REC UNREAD\",6,1,\"\\+33612345678\",145,"
            + stamp + "," + stamp
            + ",0\r\n"
              "\\+CMGL: 2,\"REC UNREAD\",\"\\+21698123456\",,"
            + stamp + "\r\nBonjour\r\n\r\nOK\r\n")))
        << list;
    // With no argument only unread messages are listed, and the ALL listing has already marked
    // both entries read.
    EXPECT_EQ(port.exchange("AT+CMGL"), "AT+CMGL\r" + Ok); // nothing unread any more
    EXPECT_EQ(port.exchange("AT+CSCS=\"UCS2\""), "AT+CSCS=\"UCS2\"\r" + Ok);
    std::string read = port.exchange("AT+CMGR=2");
    EXPECT_TRUE(std::regex_match(read,
        std::regex("AT\\+CMGR=2\r\r\n\\+CMGR: \"REC READ\",\"\\+21698123456\",," + stamp
            + "\r\n0042006F006E006A006F00750072\r\n\r\nOK\r\n")))
        << read;
    // "NEW" is not a stat this modem accepts, so the reply is error 305.
    EXPECT_EQ(port.exchange("AT+CMGL=\"NEW\""), "AT+CMGL=\"NEW\"\r\r\n+CMS ERROR: 305\r\n");
    EXPECT_EQ(port.exchange("AT+CMGF=0"), "AT+CMGF=0\r" + Ok);
    // Back in PDU mode, both stored entries are listed.
    EXPECT_EQ(listing(port.exchange("AT+CMGL=4")).size(), 2u);
}

TEST_F(ModemSimDialogue, MtIsTheSimThenThePhone)
{
    initialise();
    // With room for one message on SM, MT's total is 1 + 100 = 101.
    ASSERT_TRUE(m_sim->control(R"({"cmd":"capacity","storage":"SM","total":1})")["ok"].toBool());
    ASSERT_EQ(m_port.exchange("AT+CPMS=\"MT\",\"MT\",\"MT\""),
        "AT+CPMS=\"MT\",\"MT\",\"MT\"\r\r\n+CPMS: 0,101,0,101,0,101\r\n" + Ok);
    for (const char *text : { "first", "second" })
        ASSERT_TRUE(m_sim->control(std::string(R"({"cmd":"receive","text":")") + text + "\"}")["ok"]
                        .toBool());
    // "first" goes to the SIM and "second" to the phone, but MT numbers them 1 and 2.
    EXPECT_EQ(
        m_port.readUntil("+CMTI: \"MT\",2\r\n"), "\r\n+CMTI: \"MT\",1\r\n\r\n+CMTI: \"MT\",2\r\n");
    auto entries = listing(m_port.exchange("AT+CMGL=4"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].index, 1);
    EXPECT_EQ(entries[1].index, 2);
    Json sim = m_sim->control(R"({"cmd":"status"})");
    EXPECT_EQ(sim["storages"]["SM"]["used"].toInt(), 1);
    EXPECT_EQ(sim["storages"]["ME"]["used"].toInt(), 1);
    // Deleting MT index 2 empties ME, which shows that MT numbers the phone's entries after the
    // SIM's.
    EXPECT_EQ(m_port.exchange("AT+CMGD=2"), "AT+CMGD=2\r" + Ok);
    EXPECT_EQ(m_sim->control(R"({"cmd":"status"})")["storages"]["ME"]["used"].toInt(), 0);
}

// Each device profile answers as the modem family it models (raw text, echo as the profile
// has it).
TEST(ModemSimProfiles, EachProfileAnswersAsItsModemFamily)
{
    struct Case
    {
        const char *profile;
        std::vector<std::pair<std::string, std::string>> exchanges;
    };
    const std::string abc = "AT+CMGS=17";
    // Each profile runs in a fresh process with reports turned off, and its exchanges run in
    // order. Entries to note: the ucs2 profile shows the centre in hex until IRA is selected, the
    // centre set as "002B0031" then reads back as "+1", and cms500-first fails the first send with
    // 500 while the retry still gets reference 1.
    const Case cases[] = {
        { "ucs2",
            { { "AT+CSCS?", "AT+CSCS?\r\r\n+CSCS: \"UCS2\"\r\n" + Ok },
                { "AT+CSCS=\"GSM\"", "AT+CSCS=\"GSM\"\r\r\nERROR\r\n" },
                { "AT+CSCA?",
                    "AT+CSCA?\r\r\n+CSCA: \"002B00320031003600390038003000300030003000300030\",145"
                    "\r\n"
                        + Ok },
                { "AT+CSCA=\"002B0031\",145", "AT+CSCA=\"002B0031\",145\r" + Ok },
                { "AT+CSCS=\"IRA\"", "AT+CSCS=\"IRA\"\r" + Ok },
                { "AT+CSCA?", "AT+CSCA?\r\r\n+CSCA: \"+1\",145\r\n" + Ok } } },
        { "sim-only",
            { { "AT+CPMS=?", "AT+CPMS=?\r\r\n+CPMS: (\"SM\"),(\"SM\"),(\"SM\")\r\n" + Ok },
                { "AT+CPMS=\"ME\"", "AT+CPMS=\"ME\"\r\r\n+CMS ERROR: 302\r\n" },
                { "AT+CPMS?",
                    "AT+CPMS?\r\r\n+CPMS: \"SM\",0,20,\"SM\",0,20,\"SM\",0,20\r\n" + Ok } } },
        { "no-echo",
            { { "ATE1", "\r\nOK\r\n" }, { "AT+CMGF=0", "\r\nOK\r\n" },
                { "AT+CPMS?", "\r\n+CPMS: \"ME\",0,100,\"ME\",0,100,\"ME\",0,100\r\n" + Ok } } },
        { "text-listing",
            { { "AT+CMGL=4", "AT+CMGL=4\r\r\n+CMS ERROR: 303\r\n" },
                { "AT+CMGF=1", "AT+CMGF=1\r" + Ok },
                { "AT+CMGL=\"ALL\"", "AT+CMGL=\"ALL\"\r" + Ok } } },
        { "sim-pin",
            { { "AT+CPIN?", "AT+CPIN?\r\r\n+CPIN: SIM PIN\r\n" + Ok },
                { "AT+CPMS?", "AT+CPMS?\r\r\n+CMS ERROR: 311\r\n" },
                { "AT+CPIN=\"1234\"", "AT+CPIN=\"1234\"\r" + Ok },
                { "AT+CPIN?", "AT+CPIN?\r\r\n+CPIN: READY\r\n" + Ok } } },
        { "cms500-first",
            { { abc, abc + "\r\r\n> " },
                { AbcPdu + "\x1a", AbcPdu + "\x1a\r\n+CMS ERROR: 500\r\n" },
                { abc, abc + "\r\r\n> " },
                { AbcPdu + "\x1a", AbcPdu + "\x1a\r\n+CMGS: 1\r\n" + Ok } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile);
        SimProcess sim(std::string("p-") + c.profile);
        ASSERT_TRUE(sim.start({ "--profile", c.profile, "--no-reports" })) << sim.error();
        PtyPort port;
        ASSERT_TRUE(port.open(sim.link()));
        for (const auto &[command, reply] : c.exchanges) {
            SCOPED_TRACE(command);
            // An entry ending in Ctrl-Z is a message body for the prompt just opened, so it is
            // written raw and its result is collected with readResult.
            if (command.back() == '\x1a') {
                port.write(command);
                EXPECT_EQ(port.readResult(), reply);
            } else {
                EXPECT_EQ(port.exchange(command), reply);
            }
        }
    }
}

// Unsolicited lines land where a real modem of that kind puts them: after the prompt, before
// the send's answer and inside it, and between listing entries.
TEST(ModemSimProfiles, UrcChatterSurroundsTheSend)
{
    SimProcess sim("p-urc");
    ASSERT_TRUE(sim.start({ "--profile", "urc-chatter", "--no-reports" })) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(port.exchange("AT+CMGS=17"), "AT+CMGS=17\r\r\n> ");
    // The chatter arrives after the prompt, before any body is written.
    EXPECT_EQ(port.readUntil("^RSSI:17\r\n"), "\r\n^RSSI:17\r\n");
    port.write(AbcPdu + "\x1a");
    // +CREG and RING come before the send's answer, and ^RSSI:15 sits between +CMGS and OK with no
    // CR LF before it.
    EXPECT_EQ(port.readResult(),
        AbcPdu + "\x1a\r\n+CREG: 1\r\n\r\nRING\r\n\r\n+CMGS: 1\r\n^RSSI:15\r\n" + Ok);
}
