#include "gateway_core/TQuorvelGW.h"

#include "gateway_core/DeliveryReports.h"
#include "gateway_core/ServiceHost.h"

#include "core/IntegerText.h"
#include "db/DbError.h"
#include "db/Result.h"
#include "db/Retry.h"
#include "db/SchemaVersion.h"
#include "gateway_settings/IniFile.h"
#include "gateway_settings/TServiceManager.h"
#include "modem/AtParsers.h"
#include "modem/CmsError.h"
#include "modem/GsmAlphabet.h"
#include "modem/ModemError.h"
#include "modem/OsError.h"
#include "modem/TextConversion.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <errmsg.h>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <unistd.h>
#include <utility>

using modem::TBFGSMModemClient;

namespace {

std::string fieldByName(const db::Result &r, const std::string &name)
{
    const int i = r.columnIndex(name);
    if (i < 0)
        throw std::runtime_error("Field '" + name + "' not found");
    return r.text(static_cast<std::size_t>(i));
}

// The state read as text to a number; anything else is the conversion error that ends the loop.
int toState(const std::string &text)
{
    const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    const std::optional<long long> v = core::parseInteger(std::string_view(text).substr(start));
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        throw std::invalid_argument(core::notAnIntegerMessage(text));
    return static_cast<int>(*v);
}

// The network's refusals that name the number itself (unassigned, rejected, unidentified,
// invalid mandatory information) and the modem's refusal of the message as given: trying again
// cannot change them.
bool isPermanentRefusal(int cmsError)
{
    switch (cmsError) {
    case 1:
    case 21:
    case 28:
    case 96:
    case 304:
        return true;
    default:
        return false;
    }
}

// Why a file that exists cannot be read; empty when it can.
std::string unreadableReason(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::strerror(errno);
    char c;
    in.get(c);
    if (in.bad() || (in.fail() && !in.eof()))
        return std::strerror(errno ? errno : EIO);
    return {};
}

// A number a network could take: not empty, at most 20 digits (the longest address a message
// can carry).
bool validRecipient(const std::string &number)
{
    const auto digits = std::count_if(
        number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    const bool blank = std::all_of(
        number.begin(), number.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return !blank && digits <= 20;
}

bool supportedProtocol(const std::string &protocol)
{
    std::string p = protocol;
    std::transform(p.begin(), p.end(), p.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return p.rfind("mysql", 0) == 0 || p.rfind("mariadb", 0) == 0;
}

// A statement the cluster rolled back is run again this many times in all.
constexpr int RolledBackAttempts = 5;
// A pass that lost the row it chose to another gateway chooses again, this many times.
constexpr int ClaimAttempts = 4;
// Sent rows whose copy to the history failed are tried again every so many passes (about a
// minute when idle).
constexpr unsigned UncopiedRetryPasses = 60;

} // namespace

TQuorvelGW::TQuorvelGW(Options options, ServiceHost &host)
    : m_options(std::move(options))
    , m_host(host)
    , m_log(m_options.home + "/ServiceLogFile.log")
{
    // The stored settings of the modem component; the port is replaced at start.
    m_modem.SetTransport(modem::atCOM);
    m_modem.SetCOMPort(3);
    m_modem.SetBaudRate(modem::br2400);
    m_modem.SetInitCommand("ATE=1");
    m_modem.SetEncoding(modem::se7Bit);
    // Numbers in the modem's replies (the service centre) as plain digits where it can.
    m_modem.SetCharset("GSM");
    if (const char *ports = std::getenv("QUORVEL_PORTS_DIR"); ports && *ports)
        m_modem.SetPortsFolder(ports);
    else
        m_modem.SetPortsFolder(m_options.home + "/ports");
    m_modem.OnDisconnect = [this](modem::TBFATCommandsClient &) { GSMModemDisconnect(); };
    m_modem.OnSendStart = [this](TBFGSMModemClient &, int total) { GSMModemSendStart(total); };
    m_modem.OnSendComplete
        = [this](TBFGSMModemClient &, int index) { GSMModemSendComplete(index); };
}

TQuorvelGW::~TQuorvelGW()
{
    m_modem.OnDisconnect = nullptr;
    m_modem.OnSendStart = nullptr;
    m_modem.OnSendComplete = nullptr;
}

void TQuorvelGW::LoadLog()
{
    m_log.load();
}

// ---- start and stop

bool TQuorvelGW::ServiceStart()
{
    const std::string configPath = m_options.home + "/Config.ini";
    m_log.info(" Loading configuration");
    if (!m_settings.LoadFromFile(configPath)) {
        m_log.error(" Configuration file not found");
        m_log.debug(" Configuration loaded sucessfully");
    } else if (const std::string why = unreadableReason(configPath); !why.empty()) {
        // Read as empty, the settings would look loaded with every default.
        m_log.error(" Configuration file " + configPath + " cannot be read: " + why);
    } else {
        m_log.debug(" Configuration loaded sucessfully");
    }

    try {
        gateway_settings::TServiceManager manager;
        manager.ConnectManager(
            nullptr, nullptr, gateway_settings::TServiceManager::ManagerAllAccess);
        manager.OpenNamedService(m_settings.WinService);
        if (manager.IsStopped())
            manager.RequestStart(0, nullptr);
    } catch (const std::exception &e) {
        std::cerr << "QuorvelGateway: database service: " << e.what() << std::endl;
        m_log.error(" SGBD server not starting ");
        logStopHandler();
        m_log.info(" Service stopped ");
        return false;
    }

    db::ConnectionParams params = m_settings.connectionParams();
    // A frozen server must not hold the loop, and with it a stop request, for ever.
    params.ioTimeoutSeconds = static_cast<unsigned>(m_options.databaseTimeout.count());
    m_connection = std::make_unique<db::Connection>(params);
    m_sql = std::make_unique<GatewayStatements>(
        GatewayStatements::Names { m_settings.OutBox.TableName, m_settings.SentItems.TableName,
            m_settings.InBox.TableName, m_settings.OutBox.IDField, m_settings.OutBox.NumField,
            m_settings.OutBox.TextField, m_settings.OutBox.StateField },
        GatewayStatements::Claim {
            m_settings.GatewayName.empty() ? hostName() : m_settings.GatewayName.substr(0, 64),
            std::max(1, m_settings.ClaimTimeoutSeconds),
            static_cast<int>(std::max<long long>(1, m_options.retryUnit.count())) });
    m_log.debug(" Gateway name : " + m_sql->claimSettings().gateway);
    {
        // The pause applies once the operator has set it (the configurator writes it); a file
        // that never had it keeps the modem busy.
        const gateway_settings::IniFile ini(m_options.home + "/Config.ini");
        const bool written = !ini.readString("SMSOptions", "PauseSMSCount", "").empty();
        m_pauseAfterSend = written && m_settings.PauseBetweenSMSSent && m_settings.PauseSMSCount > 0
            ? std::chrono::milliseconds(std::int64_t { m_settings.PauseSMSCount } * 1000)
            : std::chrono::milliseconds(0);
    }
    m_receive = std::make_unique<ReceivePhase>(m_modem, m_log, *m_sql,
        ReceivePhase::Options { m_settings.StatusReportsToInbox,
            std::chrono::seconds(std::max(0, m_settings.LongSMSWaitSeconds)) });
    m_log.debug(" DB Connection parameters set ");

    if (!m_connection->isOpen()) {
        try {
            if (!supportedProtocol(m_settings.Protocol))
                throw std::runtime_error(
                    "unsupported database protocol '" + m_settings.Protocol + "'");
            m_connection->connect();
            db::requireSchemaVersion(*m_connection);
        } catch (const std::exception &e) {
            // The reason goes to the journal; the log keeps its one line.
            std::cerr << "QuorvelGateway: database connection: " << e.what() << std::endl;
            m_log.error("Database connection failed: " + ServiceLogFile::oneLine(e.what()));
            logStopHandler();
            m_log.info(" Service stopped ");
            return false;
        }
    }

    // Without its tables the loop would run "SELECT * FROM  WHERE ..." every pass.
    for (const auto &[section, table] :
        { std::pair<std::string, std::string> { "OUTBOXTABLE", m_settings.OutBox.TableName },
            { "INBOXTABLE", m_settings.InBox.TableName } }) {
        if (table.empty()) {
            m_log.error("Section [" + section + "] with its TableName is missing from " + configPath
                + ": the service cannot start");
            logStopHandler();
            m_log.info(" Service stopped ");
            return false;
        }
    }

    int comPort = 0;
    try {
        comPort = gateway_settings::TIniOptions::ComPortNumber(m_settings.COMPort);
    } catch (const std::exception &) {
        throw std::runtime_error(
            "COMPort=" + m_settings.COMPort + " in " + configPath + " is not a COM port");
    }

    m_modem.SetCOMPort(comPort);
    m_log.debug(" Comport : " + std::to_string(m_modem.COMPortTransport().Port));
    m_modem.SetEncoding(modem::se7Bit);
    m_log.debug(" SMSC in conf file is : " + m_settings.SMSC);
    replayJournal();
    m_log.info("Opening modem");
    OpenGSMConnection();
    return true;
}

void TQuorvelGW::journalWritten(bool ok)
{
    if (ok) {
        m_journalFailing = false;
        return;
    }
    if (m_journalFailing)
        return;
    m_journalFailing = true;
    std::cerr << "QuorvelGateway: send journal: " << m_journal->error() << std::endl;
    m_log.error("Send journal not written, a send recorded only in memory: "
        + ServiceLogFile::oneLine(m_journal->error()));
}

void TQuorvelGW::replayJournal()
{
    m_journal = std::make_unique<SendJournal>(m_options.home + "/SendJournal.txt");
    if (!m_journal->open()) {
        journalWritten(false);
        return;
    }
    using Outcome = SendJournal::Entry::Outcome;
    for (const SendJournal::Entry &e : m_journal->openEntries()) {
        std::string statement;
        if (e.outcome == Outcome::Sent) {
            m_log.info("Send of msg_id " + e.id + " (reference " + std::to_string(e.value)
                + ") recorded from the send journal");
            if (!recordSent(e.id))
                continue; // kept for the next pass, and in the journal until then
            recordDelivery(e.id, e.value, e.number);
            journalWritten(m_journal->done(e.id));
            continue;
        }
        if (e.outcome == Outcome::Failed) {
            m_log.info("Failed send of msg_id " + e.id + " recorded from the send journal");
            statement = e.value > 0 ? m_sql->countFailure(e.id, e.value) : m_sql->backOff(e.id);
        } else {
            // Stopped while the modem had the message: nobody knows whether the network took
            // it. The row is sent again as any unfinished one.
            m_log.error("SMS possibly sent: msg_id " + e.id + " to " + e.number
                + " was with the modem when the gateway stopped; it is sent again");
            statement = m_sql->releaseClaim(e.id);
        }
        m_log.debug(statement);
        try {
            executeRetried(statement);
            journalWritten(m_journal->done(e.id));
        } catch (const db::DbError &) {
            m_log.error("Database update error : " + statement);
        }
    }
}

void TQuorvelGW::logStopHandler()
{
    m_log.service("Service is being autostopped");
    m_log.info("Modem is free ");
}

void TQuorvelGW::ServiceStop()
{
    logStopHandler();
    m_terminated = true;
    m_host.notifyStopping();
}

void TQuorvelGW::ServiceShutdown()
{
    m_log.service("Service is being stopped by manager");
    m_log.service("Modem is free ");
    m_terminated = true;
    m_host.notifyStopping();
}

// ---- modem

void TQuorvelGW::OpenGSMConnection()
{
    m_modemReady = false;
    m_modem.SetPIN(m_settings.PIN);
    try {
        m_modem.Open();
    } catch (const std::exception &e) {
        std::cerr << "QuorvelGateway: opening the modem: " << e.what() << std::endl;
        m_log.error("Error opening GSM modem: "
            + ServiceLogFile::oneLine(modem::describeModemFailure(e.what())));
    }
    if (!m_modem.Active())
        return;
    m_log.info("GSM Modem is open");
    if (!m_modem.SMSSupported()) {
        m_log.error("GSM Modem does not support SMS");
        m_modem.Close();
        return;
    }
    m_log.info("GSM MODEM supports SMS");
    try {
        if (!prepareModem()) {
            m_modem.Close();
            return;
        }
    } catch (const modem::OsError &e) {
        // The link went away while the modem was being prepared (unplugged): the same as a
        // modem that could not be opened, retried by the next pass. The modem's own refusals
        // are not caught: they end the start or the loop.
        std::cerr << "QuorvelGateway: preparing the modem: " << e.what() << std::endl;
        m_log.error("Error opening GSM modem: " + ServiceLogFile::oneLine(e.what()));
        m_modem.Close();
        return;
    }
    m_modemReady = true;
}

bool TQuorvelGW::prepareModem()
{
    using Pin = TBFGSMModemClient::PinOutcome;
    switch (m_modem.PinState()) {
    case Pin::Entered:
        m_log.info("SIM PIN entered");
        break;
    case Pin::Refused:
        // Entered once only: a SIM blocks after a few wrong tries.
        m_log.error("Error opening GSM modem: the SIM refused the PIN of the settings; it is not "
                    "tried again until the gateway restarts with another PIN");
        return false;
    case Pin::Blocked:
        m_log.error("Error opening GSM modem: the SIM is blocked and asks for its PUK");
        return false;
    case Pin::NotAsked:
        break;
    }
    if (!m_modem.Charset().empty() && m_modem.Charset() != "GSM")
        m_log.info("Modem character set : " + m_modem.Charset());

    try {
        m_modem.SetServiceCenter(m_settings.SMSC);
    } catch (const modem::ModemError &e) {
        if (std::string_view(e.what()) != "Invalid phone number.")
            throw;
        throw std::runtime_error("SMSC \"" + m_settings.SMSC + "\" is not a phone number in "
            + m_options.home + "/Config.ini");
    }

    // Received messages are kept in the modem's own memory when it has one; a modem that
    // keeps them on the SIM only is used as it is.
    modem::TBFSMSMemory memory = modem::mmDevice;
    std::vector<std::vector<modem::TBFSMSMemory>> offered;
    try {
        offered = m_modem.SupportedMemories();
    } catch (const modem::ModemError &) {
        // A modem that does not answer the question: try the usual storage.
    }
    const modem::TBFSMSMemory order[] = { modem::mmDevice, modem::mmBoth, modem::mmSIM };
    if (offered.size() == 3) {
        auto offers = [&](modem::TBFSMSMemory m) {
            return std::find(offered[0].begin(), offered[0].end(), m) != offered[0].end()
                && std::find(offered[2].begin(), offered[2].end(), m) != offered[2].end();
        };
        const auto chosen = std::find_if(std::begin(order), std::end(order), offers);
        if (chosen != std::end(order))
            memory = *chosen;
    }
    // A modem that did not say (or said wrong) is tried with each storage in turn; the first
    // refusal is the one reported when none is taken.
    std::vector<modem::TBFSMSMemory> tries { memory };
    for (const modem::TBFSMSMemory m : order) {
        if (m != memory)
            tries.push_back(m);
    }
    std::exception_ptr firstRefusal;
    bool taken = false;
    for (const modem::TBFSMSMemory m : tries) {
        try {
            m_modem.SetMemory(2, m);
            m_modem.SetMemory(0, m);
            memory = m;
            taken = true;
            break;
        } catch (const modem::ModemError &) {
            if (!firstRefusal)
                firstRefusal = std::current_exception();
        }
    }
    if (!taken)
        std::rethrow_exception(firstRefusal);
    m_log.info("Message storage : " + modem::memoryName(memory)
        + (memory == modem::mmDevice ? "" : " (the modem offers no ME storage)"));
    return true;
}

void TQuorvelGW::GSMModemDisconnect()
{
    m_modemReady = false;
}

void TQuorvelGW::GSMModemSendStart(int)
{
    m_modemReady = false;
}

void TQuorvelGW::GSMModemSendComplete(int)
{
    m_modemReady = true;
}

// ---- the loop

std::string TQuorvelGW::hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0])
        return "localhost";
    return name;
}

void TQuorvelGW::pauseFor(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (!m_terminated) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        ServiceHost::sleepFor(std::min(left, std::chrono::milliseconds(200)));
        processRequests();
    }
}

void TQuorvelGW::ServiceExecute()
{
    bool sent = false;
    for (;;) {
        processRequests();
        // A pass that sent goes on at once while rows are due: the modem's own time paces the
        // sends, or the operator's pause. A pass that found nothing waits.
        if (!sent)
            ServiceHost::sleepFor(m_options.passInterval);
        else if (m_pauseAfterSend.count() > 0)
            pauseFor(m_pauseAfterSend);
        if (m_log.count() > 2000)
            m_log.rotate();
        sent = pass();
        if (m_terminated) {
            logUnrecorded();
            return;
        }
    }
}

void TQuorvelGW::logUnrecorded()
{
    // The database did not come back before the stop: what only memory held goes to the log,
    // so that it can still be entered by hand.
    for (const std::string &id : m_pendingSent)
        m_log.error("Not recorded, database unavailable : " + m_sql->markSent(id));
}

void TQuorvelGW::processRequests()
{
    // The modem's queued notices (a link found broken closes it here) come with the control
    // requests, as the service thread's message queue carried both.
    m_modem.ProcessNotifications();
    switch (m_host.takeRequest()) {
    case ServiceHost::Request::Stop:
        ServiceStop();
        break;
    case ServiceHost::Request::Shutdown:
        ServiceShutdown();
        break;
    case ServiceHost::Request::None:
        break;
    }
}

bool TQuorvelGW::pass()
{
    if (!m_modem.Active()) {
        m_log.info("Modem is not connected: reconnect then continue");
        m_modem.Close();
        ServiceHost::sleepFor(m_options.passInterval);
        OpenGSMConnection();
        return false;
    }
    if (!m_modemReady) {
        m_log.info("Modem is not available: continue");
        return false;
    }
    if (!ensureDatabase())
        return false;
    if (!flushPending())
        return false;
    if (m_passCount++ % UncopiedRetryPasses == 0)
        retryUncopied();
    if (!receivePhase() || connectionLost())
        return false;
    return sendPhase();
}

bool TQuorvelGW::ensureDatabase()
{
    if (!connectionLost())
        return true;
    m_log.info("Database connection lost: reconnecting");
    try {
        m_connection->connect();
    } catch (const std::exception &e) {
        std::cerr << "QuorvelGateway: database connection: " << e.what() << std::endl;
        m_log.error("Database Connection failed");
        return false;
    }
    m_log.info("Database connection re-established");
    return true;
}

bool TQuorvelGW::flushPending()
{
    while (!m_pendingSent.empty()) {
        const std::string id = m_pendingSent.front();
        m_pendingSent.erase(m_pendingSent.begin());
        if (!recordSent(id))
            return false; // back in the list; the next pass tries again
        if (m_journal)
            journalWritten(m_journal->done(id));
    }
    return true;
}

// ---- database access

bool TQuorvelGW::connectionLost() const
{
    return !m_connection || !m_connection->isOpen();
}

void TQuorvelGW::execute(const std::string &sql)
{
    if (connectionLost())
        throw db::DbError("Lost connection to server", CR_SERVER_LOST);
    m_connection->execute(sql);
}

void TQuorvelGW::executeRetried(const std::string &sql)
{
    db::retryRolledBack(RolledBackAttempts, [&] { execute(sql); });
}

db::Result TQuorvelGW::query(const std::string &sql)
{
    if (connectionLost())
        throw db::DbError("Lost connection to server", CR_SERVER_LOST);
    return m_connection->query(sql);
}

// ---- receive phase

std::string TQuorvelGW::datemySQL(std::string_view date)
{
    auto part = [&](std::size_t from, std::size_t count) {
        return from < date.size() ? std::string(date.substr(from, count)) : std::string();
    };
    return part(6, 4) + "-" + part(3, 2) + "-" + part(0, 2);
}

bool TQuorvelGW::receivePhase()
{
    return m_receive->run({ [this](const std::string &sql) { execute(sql); },
        [this](const std::string &sql) { return query(sql); },
        [this] { return connectionLost(); } });
}

// ---- send phase

modem::TBFSMSEncoding TQuorvelGW::messageEncoding(
    std::string_view msgUnicode, std::string_view text)
{
    if (msgUnicode == "1")
        return modem::se8Bit;
    if (msgUnicode == "2")
        return modem::seUnicode;
    return modem::isCarriedByGsmAlphabet(text) ? modem::se7Bit : modem::seUnicode;
}

bool TQuorvelGW::claimRow(const std::string &id, int state, const std::string &heldBy,
    const std::string &heldSince, bool &failed)
{
    const std::string claim = m_sql->claim(id, state);
    m_log.debug(claim);
    try {
        executeRetried(claim);
    } catch (const db::DbError &e) {
        // A lock held elsewhere ends the pass; the row is tried again on the next one.
        if (!e.connectionLost() && !connectionLost() && !e.rolledBack() && !e.lockWaitTimedOut())
            throw;
        m_log.error(
            "Database update error : " + claim + " (" + ServiceLogFile::oneLine(e.what()) + ")");
        failed = true;
        return false;
    }
    if (m_connection->affectedRows() != 1) {
        m_log.debug("Message " + id + " taken by another gateway");
        return false;
    }
    if (!heldSince.empty()) {
        // Only a claim older than the limit leaves a row due: its gateway stopped mid-send.
        m_log.info("Message " + id + " taken over from gateway " + heldBy + ", claimed at "
            + heldSince + " and not finished");
    }
    return true;
}

bool TQuorvelGW::sendPhase()
{
    const GatewayStatements::Names &names = m_sql->names();
    std::string id, number, text, state, unicode;
    for (int attempt = 1;; ++attempt) {
        m_log.debug("Fetching SMS in OUTBOX ");
        const std::string select = m_sql->selectDue();
        m_log.debug(select);
        std::optional<db::Result> rows;
        try {
            rows.emplace(query(select));
        } catch (const db::DbError &) {
            m_log.error("Database query error");
        }
        if (!rows || !rows->next()) {
            m_log.debug("No SMS found in OUTBOX");
            return false;
        }

        m_log.debug("TRYING TO AFFECT MSG INFO ");
        id = fieldByName(*rows, names.idField);
        number = fieldByName(*rows, names.numField);
        text = fieldByName(*rows, names.textField);
        state = fieldByName(*rows, names.stateField);
        auto column = [&](std::string_view name) {
            const int i = rows->columnIndex(name);
            return i < 0 ? std::string() : rows->text(static_cast<std::size_t>(i));
        };
        unicode = column("msg_unicode");
        const std::string heldBy = column("msg_gateway");
        const std::string heldSince = column("msg_claimed");
        rows.reset();
        m_log.debug("MSG INFO AFFECTED" + id + number + text + state);
        m_log.debug("Message Found : " + text + " -> " + number);

        bool failed = false;
        if (claimRow(id, toState(state), heldBy, heldSince, failed))
            break;
        if (failed || connectionLost() || attempt >= ClaimAttempts)
            return false;
    }

    if (!validRecipient(number)) {
        // No network takes it: the row fails at once instead of going to the history as sent.
        m_log.error("SMS sending error: Invalid phone number. (msg_id " + id + ")");
        const std::string failed = m_sql->countFailure(id, 15);
        m_log.debug(failed);
        try {
            executeRetried(failed);
        } catch (const db::DbError &) {
            m_log.error("Database update error : " + failed);
        }
        return true;
    }

    if (state == "1") {
        const std::string taken = m_sql->markTaken(id);
        try {
            executeRetried(taken);
        } catch (const db::DbError &e) {
            // Without the mark the attempt would not be counted: no send on a lost connection
            // or a row another session holds locked.
            if (!e.connectionLost() && !connectionLost() && !e.lockWaitTimedOut())
                throw;
            m_log.error("Database update error : " + taken);
            return false;
        }
    }

    if (m_journal)
        journalWritten(m_journal->intent(id, number, text));
    int result = 0;
    int cmsError = -1;
    try {
        m_log.debug("About to send SMS...");
        const std::string serviceCenter = m_modem.GetServiceCenter();
        m_log.debug(" About to send 1 " + number + "  " + text);
        m_modem.SetEncoding(messageEncoding(unicode, text));
        const std::uint8_t reference = m_modem.SendSMS(serviceCenter, number, text, false, true);
        m_log.debug(" About to send 2 " + number + "  " + text);
        m_log.debug(" Returned value : " + std::to_string(reference));
        result = reference;
    } catch (const std::exception &e) {
        std::cerr << "QuorvelGateway: sending message " << id << ": " << e.what() << std::endl;
        // The modem's error code and its meaning tell a bad number from a busy network.
        m_log.error(
            "SMS sending error: " + ServiceLogFile::oneLine(modem::describeModemFailure(e.what()))
            + " (msg_id " + id + ")");
        m_modemReady = true;
        result = -2;
        cmsError = modem::cmsErrorCode(e.what());
    }
    m_log.debug(" Returned value : " + std::to_string(result));

    if (result >= 1) {
        if (m_journal)
            journalWritten(m_journal->sent(id, result));
        m_log.debug("SMS Sent !");
        const bool recorded = recordSent(id);
        recordDelivery(id, result, number);
        if (recorded && m_journal)
            journalWritten(m_journal->done(id));
        return true;
    }
    const int s = toState(state);
    // The failure is counted (and the claim given back) once; a statement the cluster rolled
    // back is run again rather than counted twice or lost. A refusal no retry can cure (a
    // number the network does not know) ends the row at once; another waits its back-off
    // while other rows go.
    const bool permanent = isPermanentRefusal(cmsError);
    const int next = permanent ? 15 : s >= 10 && s <= 14 ? s + 1 : 0;
    if (permanent)
        m_log.error("Message " + id + " refused for good (+CMS ERROR: " + std::to_string(cmsError)
            + "): not tried again");
    const std::string count = next > 0 ? m_sql->countFailure(id, next) : m_sql->backOff(id);
    m_log.debug(count);
    if (m_journal)
        journalWritten(m_journal->failed(id, next));
    try {
        executeRetried(count);
        if (m_journal)
            journalWritten(m_journal->done(id));
    } catch (const db::DbError &) {
        m_log.error("Database update error : " + count);
    }
    return true;
}

bool TQuorvelGW::recordSent(const std::string &id)
{
    auto keep = [&] {
        m_pendingSent.insert(m_pendingSent.begin(), id);
        return false;
    };
    const std::string update = m_sql->markSent(id);
    m_log.debug(update);
    try {
        executeRetried(update);
    } catch (const db::DbError &e) {
        m_log.error("Database update error : " + update);
        if (e.connectionLost() || connectionLost())
            return keep();
    }

    switch (moveToHistory(id)) {
    case Move::Lost:
        return keep();
    case Move::Moved:
    case Move::Failed:
        break;
    }
    return true;
}

TQuorvelGW::Move TQuorvelGW::moveToHistory(const std::string &id)
{
    // The copy and the delete stand or fall together: a sent message is never lost between
    // the two tables, and a failed copy leaves the row in the outbox in state 2. A transaction
    // the cluster rolled back (another node's won) is run again from its start.
    const std::string insert = m_sql->copyToSentItems(id);
    const std::string remove = m_sql->deleteFromOutbox(id);
    for (int attempt = 1;; ++attempt) {
        try {
            execute("START TRANSACTION");
        } catch (const db::DbError &) {
            m_log.error("Database insert error : " + insert);
            return connectionLost() ? Move::Lost : Move::Failed;
        }
        m_log.addDated(insert);
        m_log.debug(insert);
        Step step = runInMove(insert, "Database insert error : " + insert, attempt);
        if (step == Step::Done) {
            m_log.addDated(remove);
            m_log.debug(remove);
            step = runInMove(remove, "Database delete error : " + remove, attempt);
        }
        if (step == Step::Done)
            step = runInMove("COMMIT", "Database commit error : " + remove, attempt);
        switch (step) {
        case Step::Done:
            return Move::Moved;
        case Step::Again:
            continue;
        case Step::Lost:
            return Move::Lost;
        case Step::Failed:
            return Move::Failed;
        }
    }
}

TQuorvelGW::Step TQuorvelGW::runInMove(
    const std::string &sql, const std::string &failure, int attempt)
{
    try {
        execute(sql);
        return Step::Done;
    } catch (const db::DbError &e) {
        m_connection->rollback();
        if (e.rolledBack() && attempt < RolledBackAttempts && !connectionLost())
            return Step::Again;
        m_log.error(failure);
        return (e.connectionLost() || connectionLost()) ? Step::Lost : Step::Failed;
    }
}

void TQuorvelGW::retryUncopied()
{
    // A sent row whose copy failed (its id already in the history, a privilege missing) stays
    // in the outbox in state 2; it is tried again until the cause is gone.
    const std::string select = m_sql->selectUncopied();
    std::vector<std::string> ids;
    try {
        db::Result r = query(select);
        while (r.next())
            ids.push_back(r.text(0));
    } catch (const db::DbError &) {
        m_log.error("Database query error : " + select);
        return;
    }
    for (const std::string &id : ids) {
        m_log.info("Message " + id
            + " was sent but is still in the outbox: its copy to the history is tried again");
        if (moveToHistory(id) == Move::Lost)
            return;
    }
}

void TQuorvelGW::recordDelivery(const std::string &id, int reference, const std::string &number)
{
    // Where its status report will land; a failure costs the report only.
    const std::string insert = DeliveryReports::recordSent(id, reference, number);
    m_log.debug(insert);
    try {
        execute(insert);
    } catch (const db::DbError &) {
        m_log.error("Database insert error : " + insert);
    }
}
