/*
 * Runs the simulated modem in a single-threaded poll loop over a signalfd, the serial link and the
 * control server's sockets. Bytes read from the link go to the engine. The engine's replies come
 * back through queueOutput with a delay, wait in a due-time queue, and are written to the link as
 * the port accepts them. A timer list runs deferred actions such as automatic replugging and
 * status reports. JSON control requests change misbehaviour, inject incoming messages, list or
 * clear storages and read counters, and each submitted PDU is written to the record. run() opens
 * everything and blocks until a signal or a poll failure stops the loop.
 */
#include "ModemSimulator.h"

#include "SmsDeliverEncoder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/time.h>
#include <unistd.h>

namespace modemsim {

namespace {

// Millisecond precision comes from truncating the microseconds of gettimeofday. The result is the
// timestamp of each record entry.
std::string utcNow()
{
    timeval tv {};
    ::gettimeofday(&tv, nullptr);
    std::tm tm {};
    ::gmtime_r(&tv.tv_sec, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
        tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(tv.tv_usec / 1000));
    return buf;
}

// Makes raw serial bytes readable in the verbose log. CR and LF become backslash escapes, and
// Ctrl-Z and Escape get names. Other control bytes and DEL show as two hex digits, so byte 7
// prints as \x07.
std::string escaped(const std::string &bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case 26:
            out += "<ctrl-z>";
            break;
        case 27:
            out += "<esc>";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

Json ok()
{
    Json j { Json::Object {} };
    j.set("ok", true);
    return j;
}

// Every control reply is an object whose "ok" member tells success; a refusal adds its reason
// under "error".
Json refused(const std::string &why)
{
    Json j { Json::Object {} };
    j.set("ok", false);
    j.set("error", why);
    return j;
}

std::string upper(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// The engine's output callback goes to queueOutput, so the simulator, not the engine, decides when
// bytes reach the port. A control server exists only when a control path was given.
ModemSimulator::ModemSimulator(SimulatorOptions options)
    : m_options(std::move(options))
    , m_link(m_options.link)
    , m_engine(m_options.profile,
          [this](const std::string &bytes, int delayMs) { queueOutput(bytes, delayMs); })
{
    // Control commands later change this copy through misbehaviour(); the options keep the
    // start-up values.
    m_engine.misbehaviour() = m_options.misbehaviour;
    m_engine.setSubmitHandler([this](const SubmitEvent &event) { onSubmit(event); });
    if (!m_options.control.empty()) {
        m_control = std::make_unique<ControlServer>(
            m_options.control, [this](const Json &request) { return control(request); });
    }
}

ModemSimulator::~ModemSimulator()
{
    if (m_signalFd >= 0)
        ::close(m_signalFd);
}

void ModemSimulator::log(const char *direction, const std::string &bytes) const
{
    if (m_options.verbose)
        std::fprintf(stderr, "modem-sim %s %s\n", direction, escaped(bytes).c_str());
}

// The stop signals are blocked and read through a signalfd, so poll wakes on them instead of the
// process dying mid-write. SIGPIPE is ignored so a write to a closed peer returns an error.
int ModemSimulator::run()
{
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGTERM);
    sigaddset(&mask, SIGINT);
    sigaddset(&mask, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &mask, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    m_signalFd = ::signalfd(-1, &mask, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_signalFd < 0) {
        std::fprintf(stderr, "quorvel-modem-sim: signalfd: %s\n", std::strerror(errno));
        return 1;
    }
    // The record file, the control socket and then the link are opened in turn. Any failure ends
    // run with status 1 and closes the control socket if it was already listening.
    try {
        if (!m_options.record.empty())
            m_record.open(m_options.record);
        if (m_control)
            m_control->listen();
        m_link.open();
        m_plugged = true;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quorvel-modem-sim: %s\n", e.what());
        if (m_control)
            m_control->close();
        return 1;
    }
    if (m_options.verbose)
        std::fprintf(stderr, "modem-sim ready: %s -> %s\n", m_link.linkPath().c_str(),
            m_link.devicePath().c_str());
    while (!m_stop)
        loopOnce();
    m_link.close();
    if (m_control)
        m_control->close();
    if (m_options.verbose)
        std::fprintf(stderr, "modem-sim stopped\n");
    return 0;
}

// The poll timeout is the nearest of the next output due time and the next timer, rounded up. For
// example, output due in 2.3 ms gives 3 ms, so the loop does not wake just before it is due. A
// timeout of -1 blocks until a descriptor is ready.
void ModemSimulator::loopOnce()
{
    auto now = Clock::now();
    long timeout = -1;
    auto consider = [&](Clock::time_point t) {
        long ms = long(std::chrono::ceil<std::chrono::milliseconds>(t - now).count());
        ms = std::max(0L, ms);
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    };
    if (!m_output.empty())
        consider(m_output.front().due);
    if (!m_timers.empty())
        consider(m_timers.begin()->first);
    // A closed port shows as a lasting hang-up: look again for a new opener now and then.
    if (m_plugged && m_peerClosed)
        timeout = timeout < 0 ? 50 : std::min(timeout, 50L);

    std::vector<pollfd> fds;
    // The signalfd is always slot 0, so signals are checked before any device or control input.
    fds.push_back({ m_signalFd, POLLIN, 0 });
    int deviceSlot = -1;
    // The device stays out of the set while the other side is closed, so a lasting hang-up cannot
    // make poll return at once on every pass. POLLOUT is asked only while bytes wait to be
    // written.
    if (m_plugged && !m_peerClosed) {
        deviceSlot = int(fds.size());
        short events = POLLIN | POLLPRI;
        if (!m_writeBuffer.empty())
            events |= POLLOUT;
        fds.push_back({ m_link.fd(), events, 0 });
    }
    size_t controlStart = fds.size();
    if (m_control) {
        for (int fd : m_control->fds())
            fds.push_back({ fd, POLLIN, 0 });
    }
    int n = ::poll(fds.data(), fds.size(), int(timeout));
    // EINTR counts as a wakeup with nothing ready; timers and output below still run.
    if (n < 0 && errno != EINTR) {
        std::fprintf(stderr, "quorvel-modem-sim: poll: %s\n", std::strerror(errno));
        m_stop = true;
        return;
    }
    if (n > 0) {
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info {};
            // Every pending signal is drained, and any one of them stops the loop.
            while (::read(m_signalFd, &info, sizeof info) == ssize_t(sizeof info))
                m_stop = true;
            if (m_stop)
                return;
        }
        if (deviceSlot >= 0) {
            short re = fds[size_t(deviceSlot)].revents;
            // Readable input wins over a hang-up in the same pass, so the last bytes before a
            // close are still read; the read reports the close itself.
            if (re & (POLLIN | POLLPRI))
                onDeviceReadable();
            else if (re & (POLLHUP | POLLERR))
                setPeerClosed(true);
        }
        for (size_t i = controlStart; i < fds.size(); ++i) {
            if (fds[i].revents && m_control)
                m_control->onReadable(fds[i].fd);
        }
    }
    // While closed, the link is asked on each pass, at least every 50 ms. Once it no longer
    // reports the peer closed, the port counts as reopened and the device rejoins the poll set.
    if (m_plugged && m_peerClosed && !m_link.peerClosed())
        setPeerClosed(false);
    // Timers run before the flush, so a reply queued by a timer action with no delay goes out in
    // the same pass.
    runTimers();
    flushOutput();
}

// The link read returns the bytes and reports a close or a purge through its two flags. The flags
// are acted on only after the bytes are handled.
void ModemSimulator::onDeviceReadable()
{
    bool closed = false;
    bool purged = false;
    std::string bytes = m_link.read(closed, purged);
    if (!bytes.empty()) {
        log("<-", bytes);
        try {
            m_engine.receive(bytes);
        } catch (const std::exception &e) {
            // A modem does not die of what it is sent: drop the line and go on.
            m_lastError = std::string("input: ") + e.what();
            std::fprintf(stderr, "quorvel-modem-sim: %s\n", m_lastError.c_str());
            m_engine.endSession();
        }
    }
    if (purged) {
        // Clients purge the port when they open it: whatever was half typed belongs to a
        // session that is over, even when its close went unnoticed.
        if (m_options.verbose)
            std::fprintf(stderr, "modem-sim port purged by the other side: new session\n");
        m_engine.endSession();
    }
    if (closed)
        setPeerClosed(true);
}

// Acts only on a change, so repeated hang-up reports log and reset once. A close ends the engine
// session and discards queued and unwritten replies meant for the client that left.
void ModemSimulator::setPeerClosed(bool closed)
{
    if (closed == m_peerClosed)
        return;
    m_peerClosed = closed;
    if (m_options.verbose)
        std::fprintf(stderr, "modem-sim port %s\n", closed ? "closed by the other side" : "opened");
    if (closed) {
        m_engine.endSession();
        m_output.clear();
        m_writeBuffer.clear();
    }
}

// Empty replies add no queue entry.
void ModemSimulator::queueOutput(const std::string &bytes, int delayMs)
{
    if (bytes.empty())
        return;
    // Replies keep their order: a later one never overtakes an earlier delayed one.
    auto due = Clock::now() + std::chrono::milliseconds(delayMs);
    // Suppose one reply is queued with 500 ms of delay and then another with 0 ms. The second
    // takes the first's due time and is appended to the same entry, so both leave together in
    // their order.
    if (!m_output.empty() && m_output.back().due > due)
        due = m_output.back().due;
    if (!m_output.empty() && m_output.back().due == due) {
        m_output.back().bytes += bytes;
        return;
    }
    m_output.push_back({ due, bytes });
}

// Every due entry is joined into one string. It is dropped when nobody holds the port open, and
// otherwise appended to the write buffer. The buffer is cut from the front to its newest 1 MiB.
void ModemSimulator::flushOutput()
{
    auto now = Clock::now();
    std::string due;
    while (!m_output.empty() && m_output.front().due <= now) {
        due += m_output.front().bytes;
        m_output.pop_front();
    }
    if (!due.empty()) {
        if (!m_plugged || m_peerClosed) {
            log("(nobody listening, dropped)", due);
        } else {
            log("->", due);
            m_writeBuffer += due;
        }
    }
    // A client that writes without ever reading does not make the simulator grow forever.
    if (m_writeBuffer.size() > (1u << 20))
        m_writeBuffer.erase(0, m_writeBuffer.size() - (1u << 20));
    // The link may take fewer bytes than offered. Only those are erased, and the rest waits for
    // the next pass, when poll asks for POLLOUT.
    if (!m_writeBuffer.empty() && m_plugged && !m_peerClosed) {
        size_t done = m_link.write(m_writeBuffer);
        m_writeBuffer.erase(0, done);
    }
}

void ModemSimulator::after(int ms, std::function<void()> action)
{
    // loopOnce and runTimers look only at the first timer as the next one due.
    m_timers.emplace(Clock::now() + std::chrono::milliseconds(ms), std::move(action));
}

void ModemSimulator::runTimers()
{
    auto now = Clock::now();
    while (!m_timers.empty() && m_timers.begin()->first <= now) {
        // The action is moved out and erased before it runs, so an action that adds timers through
        // after() does not disturb this loop.
        auto action = std::move(m_timers.begin()->second);
        m_timers.erase(m_timers.begin());
        action();
    }
}

// The generation rises on each unplug and each plug command, so a replug timer from an earlier
// unplug finds a newer generation and does nothing. If unplug 10 s is followed by unplug 5 s, only
// the 5 s timer plugs the modem back in.
void ModemSimulator::unplug(int seconds)
{
    ++m_plugGeneration;
    if (m_plugged) {
        m_link.close();
        m_plugged = false;
        m_engine.endSession();
        m_output.clear();
        m_writeBuffer.clear();
        // Marked closed so status shows the port as not open, and so the device stays out of poll
        // until plugged again.
        m_peerClosed = true;
        if (m_options.verbose)
            std::fprintf(stderr, "modem-sim unplugged\n");
    }
    if (seconds > 0) {
        unsigned long generation = m_plugGeneration;
        after(seconds * 1000, [this, generation] {
            if (generation == m_plugGeneration)
                plug();
        });
    }
}

// If the link cannot open, the error is kept in m_lastError, which the plug command returns, and
// the modem stays unplugged. A new plug starts with the peer closed, and the engine is powered on
// only after the link opened.
void ModemSimulator::plug()
{
    if (m_plugged)
        return;
    try {
        m_link.open();
    } catch (const std::exception &e) {
        m_lastError = e.what();
        std::fprintf(stderr, "quorvel-modem-sim: %s\n", e.what());
        return;
    }
    m_plugged = true;
    m_peerClosed = true;
    m_engine.powerOn();
    if (m_options.verbose)
        std::fprintf(stderr, "modem-sim plugged in again: %s -> %s\n", m_link.linkPath().c_str(),
            m_link.devicePath().c_str());
}

// Every submit is recorded, whether accepted or refused. A status report is scheduled only when
// the send was accepted and asked for one, reports are on, and the record entry holds a non-empty
// destination string.
void ModemSimulator::onSubmit(const SubmitEvent &event)
{
    ++m_submitted;
    Json entry = RecordWriter::entry(
        event.pdu, event.tpduLength, event.accepted, event.reference, event.errorCode, utcNow());
    m_record.write(entry);
    if (!event.accepted || !event.statusReportRequested || !m_options.reports)
        return;
    const Json &destination = entry["destination"];
    if (!destination.isString() || destination.toString().empty())
        return;
    SmscTime submitted = SmscTime::now();
    std::string recipient = destination.toString();
    int reference = event.reference;
    // Everything the timer needs is captured by value, so the action does not depend on the event.
    after(m_options.reportDelayMs, [this, submitted, recipient, reference] {
        // The failure is caught here, so a report that cannot be encoded only sets last_error.
        try {
            std::string pdu = SmsDeliverEncoder::statusReport(
                m_engine.serviceCentre(), reference, recipient, submitted, SmscTime::now());
            // true delivers the PDU as a status report; a non-zero index counts it as made.
            if (m_engine.deliver(pdu, SmsDeliverEncoder::tpduLength(pdu), true) != 0)
                ++m_reports;
        } catch (const std::exception &e) {
            m_lastError = std::string("status report: ") + e.what();
        }
    });
}

// Builds an incoming message from the request with defaults, encodes it into one or more
// SMS-DELIVER PDUs, and delivers them in the requested order. Each value is checked before
// anything is stored.
Json ModemSimulator::receive(const Json &request)
{
    IncomingMessage m;
    m.from = request.stringOr("from", "+21698123456");
    m.text = request.stringOr("text", "");
    m.encoding = SmsDeliverEncoder::encodingFromName(request.stringOr("encoding", "7bit"));
    m.parts = int(request.intOr("parts", 0));
    if (m.parts < 0 || m.parts > 255)
        return refused("\"parts\" must be from 1 to 255");
    long long bits = request.intOr("reference_bits", 8);
    if (bits != 8 && bits != 16)
        return refused("\"reference_bits\" must be 8 or 16");
    m.reference16 = bits == 16;
    // The default reference comes from the simulator's counter. The counter moves on only for a
    // multi-part message whose reference was not given.
    long long reference = request.intOr("reference", m_nextConcatReference);
    if (reference < 0 || reference > (m.reference16 ? 65535 : 255))
        return refused("\"reference\" is out of range");
    m.reference = int(reference);
    m.flash = request.boolOr("flash", false);
    m.serviceCentre = request.stringOr("smsc", m_engine.serviceCentre());
    long long offset = request.intOr("time_offset", 0);
    // The bound is ten years of 365 days in seconds.
    if (offset < -315360000 || offset > 315360000)
        return refused("\"time_offset\" must be within ten years");
    m.time = SmscTime::now(long(offset));
    std::vector<std::string> pdus = SmsDeliverEncoder::deliver(m);
    // The counter cycles from 1 to the maximum and back. In 8-bit mode 255 gives 255 % 255 + 1 =
    // 1, and 7 gives 8.
    if (pdus.size() > 1 && !request.contains("reference"))
        m_nextConcatReference = m_nextConcatReference % (m.reference16 ? 65535 : 255) + 1;

    // Parts may arrive out of order: "order" lists part numbers as they arrive.
    std::vector<size_t> order;
    // With three parts, [3,1,2] delivers part 3 first. Both [1,1,2] and [1,2] are refused.
    if (request.contains("order")) {
        std::vector<bool> seen(pdus.size(), false);
        for (const Json &v : request["order"].toArray()) {
            long long part = v.toInt();
            if (part < 1 || part > (long long)pdus.size() || seen[size_t(part - 1)])
                return refused("\"order\" must list each part number once");
            seen[size_t(part - 1)] = true;
            order.push_back(size_t(part - 1));
        }
        if (order.size() != pdus.size())
            return refused("\"order\" must list each part number once");
    } else {
        for (size_t i = 0; i < pdus.size(); ++i)
            order.push_back(i);
    }

    // A "storage" in the request replaces only the third (receive) storage for this delivery. The
    // saved selection is restored afterwards, even when memory fills.
    auto selected = m_engine.memory().selected();
    if (request.contains("storage")) {
        std::string storage = upper(request["storage"].toString());
        if (!ModemMemory::isKnown(storage))
            return refused("\"storage\" must be ME, SM or MT");
        m_engine.memory().select({ selected[0], selected[1], storage });
    }
    Json indexes { Json::Array {} };
    Json result = ok();
    for (size_t i : order) {
        int index = m_engine.deliver(pdus[i], SmsDeliverEncoder::tpduLength(pdus[i]), false);
        // Delivery stops at the first part the memory refuses. Earlier parts stay stored and are
        // listed in "indexes".
        if (index == 0) {
            result = refused("memory full");
            break;
        }
        ++m_received;
        indexes.push(index);
    }
    m_engine.memory().select(selected);
    Json list { Json::Array {} };
    for (const std::string &pdu : pdus)
        list.push(pdu);
    result.set("parts", int(pdus.size()));
    result.set("reference", m.reference);
    result.set("indexes", indexes); // -1 for a part routed straight to the port (+CMT)
    result.set("pdus", list);
    return result;
}

// The PDU must be an even count of hex digits, at least two octets. Lower case is accepted because
// it is upper-cased first.
Json ModemSimulator::receivePdu(const Json &request)
{
    std::string pdu = upper(request["pdu"].toString());
    if (pdu.size() < 4 || pdu.size() % 2 != 0
        || pdu.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return refused("\"pdu\" must be hexadecimal octets");
    bool report = request.boolOr("report", false);
    int length = SmsDeliverEncoder::tpduLength(pdu);
    // tpduLength gives zero or less when the service centre field leaves no octets after it.
    if (length <= 0)
        return refused("\"pdu\" is shorter than its service centre field");
    int index = m_engine.deliver(pdu, length, report);
    if (index == 0)
        return refused("memory full");
    ++m_received;
    Json result = ok();
    result.set("index", index);
    return result;
}

// The engine's fields are set first, and the simulator's link, plug and counter fields are set
// after them.
Json ModemSimulator::status()
{
    Json s = ok();
    const Json engine = m_engine.status();
    for (const auto &[key, value] : engine.toObject())
        s.set(key, value);
    s.set("link", m_link.linkPath());
    // The device path is null while unplugged.
    s.set("device", m_plugged ? Json(m_link.devicePath()) : Json());
    s.set("plugged", m_plugged);
    s.set("port_open", m_plugged && !m_peerClosed);
    s.set("submitted", m_submitted);
    s.set("received", m_received);
    s.set("reports", m_reports);
    if (!m_lastError.empty())
        s.set("last_error", m_lastError);
    return s;
}

// Dispatches on "cmd". Most commands check their values before changing anything and answer with
// ok() or refused().
Json ModemSimulator::control(const Json &request)
{
    const std::string cmd = request.stringOr("cmd", "");
    Misbehaviour &mis = m_engine.misbehaviour();
    if (cmd == "status")
        return status();
    if (cmd == "receive")
        return receive(request);
    if (cmd == "receive-pdu")
        return receivePdu(request);
    if (cmd == "fail-next-send") {
        long long count = request.intOr("count", 1);
        long long code = request.intOr("code", 500);
        if (count < 0 || count > 1000000 || code < 0 || code > 999)
            return refused("\"count\" must be from 0 to 1000000 and \"code\" from 0 to 999");
        // A count of 0 clears the pending refusals.
        mis.failSends = int(count);
        mis.failCode = int(code);
        return ok();
    }
    if (cmd == "zero-reference") {
        long long count = request.intOr("count", 1);
        if (count < 0 || count > 1000000)
            return refused("\"count\" must be from 0 to 1000000");
        mis.zeroReferences = int(count);
        return ok();
    }
    if (cmd == "next-reference") {
        long long value = request.intOr("value", 1);
        if (value < 1 || value > 255)
            return refused("\"value\" must be from 1 to 255");
        m_engine.setNextReference(int(value));
        return ok();
    }
    if (cmd == "silence") {
        long long after = request.intOr("after", 0);
        if (after < 0 || after > 1000000000)
            return refused("\"after\" must be from 0 to 1000000000");
        // After 0, the next command already goes unanswered; "speak" ends the silence.
        mis.silentAfter = long(after);
        return ok();
    }
    if (cmd == "speak") {
        mis.silentAfter = -1;
        return ok();
    }
    if (cmd == "unplug") {
        long long seconds = request.intOr("seconds", 0);
        if (seconds < 0 || seconds > 86400)
            return refused("\"seconds\" must be from 0 to 86400");
        unplug(int(seconds));
        return ok();
    }
    if (cmd == "plug") {
        // Raising the generation cancels any replug timer still pending from an earlier unplug.
        ++m_plugGeneration;
        plug();
        return m_plugged ? ok() : refused(m_lastError);
    }
    if (cmd == "latency") {
        // Each latency defaults to its current value, so one can be changed alone.
        long long ms = request.intOr("ms", mis.latencyMs);
        long long sendMs = request.intOr("send_ms", mis.sendLatencyMs);
        if (ms < 0 || sendMs < 0 || ms > 600000 || sendMs > 600000)
            return refused("latencies are from 0 to 600000 ms");
        mis.latencyMs = int(ms);
        mis.sendLatencyMs = int(sendMs);
        return ok();
    }
    if (cmd == "refuse-pdu-mode") {
        mis.refusePduMode = request.boolOr("on", true);
        return ok();
    }
    if (cmd == "fail-reset") {
        mis.failReset = request.boolOr("on", true);
        return ok();
    }
    if (cmd == "pin") {
        m_engine.lockPin(request.stringOr("pin", ""));
        return ok();
    }
    if (cmd == "capacity") {
        std::string storage = upper(request.stringOr("storage", "ME"));
        // storage() knows only "ME" and "SM", so "MT" is refused here. A smaller total keeps the
        // stored messages.
        MessageStorage *s = m_engine.memory().storage(storage);
        long long total = request.intOr("total", -1);
        if (!s || total < 0 || total > 1000)
            return refused("\"storage\" must be ME or SM and \"total\" from 0 to 1000");
        s->setCapacity(int(total));
        return ok();
    }
    if (cmd == "messages" || cmd == "clear") {
        // The default is the first selected storage, the one used to read, list and delete.
        std::string storage = upper(request.stringOr("storage", m_engine.memory().selected()[0]));
        if (!ModemMemory::isKnown(storage))
            return refused("\"storage\" must be ME, SM or MT");
        Json result = ok();
        if (cmd == "clear") {
            // all() returns its list before any erase, so erasing during the loop is safe. MT
            // indexes map back to the right storage through erase.
            for (auto [index, message] : m_engine.memory().all(storage))
                m_engine.memory().erase(storage, index);
            return result;
        }
        Json list { Json::Array {} };
        for (auto [index, message] : m_engine.memory().all(storage)) {
            Json item { Json::Object {} };
            item.set("index", index);
            item.set("stat", message->stat);
            item.set("length", message->tpduLength);
            item.set("pdu", message->pdu);
            list.push(item);
        }
        result.set("storage", storage);
        result.set("messages", list);
        return result;
    }
    if (cmd == "reports") {
        // "on" defaults to the current setting, so only the delay can be changed.
        m_options.reports = request.boolOr("on", m_options.reports);
        long long delay = request.intOr("delay_ms", m_options.reportDelayMs);
        if (delay < 0 || delay > 3600000)
            return refused("\"delay_ms\" must be from 0 to 3600000");
        m_options.reportDelayMs = int(delay);
        return ok();
    }
    if (cmd == "key") {
        std::string key = request.stringOr("key", "");
        long long press = request.intOr("press", 1);
        if (key.empty() || (press != 0 && press != 1))
            return refused("\"key\" must be a key text and \"press\" 0 or 1");
        // keyEvent returns false when the client has not turned on keypad events.
        return m_engine.keyEvent(key, int(press))
            ? ok()
            : refused("keypad events are not enabled (AT+CMER)");
    }
    if (cmd.empty())
        return refused("\"cmd\" is missing");
    return refused("unknown command \"" + cmd + "\"");
}

} // namespace modemsim
