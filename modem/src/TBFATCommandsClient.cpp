#include "modem/TBFATCommandsClient.h"

#include "modem/AtParsers.h"
#include "modem/ModemError.h"
#include "modem/OsError.h"
#include "modem/PortsFolder.h"
#include "modem/TermiosLink.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace modem {

namespace {

// Notifications raised by a scan on the reading thread wait here until the buffer's lock is
// released, so a wake-up handler can never run into that lock.
thread_local std::vector<NotificationQueue::Notification> *t_pendingNotifications = nullptr;

const char kNotConnected[] = "Client not connected.";
// A device that keeps sending without ever giving a final result code would otherwise hold the
// exchange forever, as each chunk restarts the read time-out. A full listing of a large storage
// stays far below this.
constexpr std::size_t kMaxReply = 1 << 20;

// The first complete line at or after from (a line that began before it counts) that is an
// error result: "ERROR", "+CMS ERROR: <n>" or "+CME ERROR: <n>". A text that merely holds the
// word (a received message listed in text mode) is no error; an error line still arriving is
// waited for, so its code is read whole.
std::string errorLineOf(const std::string &reply, std::size_t from)
{
    // No line ends in the new bytes: nothing new is complete (and a reply that never ends
    // costs no rescan).
    if (reply.find_first_of("\r\n", from) == std::string::npos)
        return {};
    std::size_t start = from == 0 ? std::string::npos : reply.find_last_of("\r\n", from - 1);
    start = start == std::string::npos ? 0 : start + 1;
    while (start < reply.size()) {
        const std::size_t end = reply.find_first_of("\r\n", start);
        if (end == std::string::npos)
            return {};
        const std::string line = trimmed(std::string_view(reply).substr(start, end - start));
        if (line == "ERROR" || line.rfind("+CMS ERROR", 0) == 0 || line.rfind("+CME ERROR", 0) == 0)
            return line;
        start = end + 1;
    }
    return {};
}
const char kAlreadyConnected[] = "Client already connected.";

} // namespace

TBFATCommandsClient::TBFATCommandsClient()
    : m_portsFolder(PortsFolder::defaultFolder())
{ }

TBFATCommandsClient::~TBFATCommandsClient()
{
    if (m_active)
        CloseLink(false);
}

void TBFATCommandsClient::SetTransport(TBFAPITransport transport)
{
    CheckNotConnected();
    m_transport = transport;
}

void TBFATCommandsClient::SetCOMPortTransport(const COMPortSettings &settings)
{
    CheckNotConnected();
    m_comPort = settings;
    m_comPort.InitCommand = upperCased(trimmed(settings.InitCommand));
}

void TBFATCommandsClient::SetCOMPort(int port)
{
    CheckNotConnected();
    m_comPort.Port = port;
}

void TBFATCommandsClient::SetBaudRate(TBFBaudRate rate)
{
    CheckNotConnected();
    m_comPort.BaudRate = rate;
}

void TBFATCommandsClient::SetInitCommand(const std::string &command)
{
    CheckNotConnected();
    m_comPort.InitCommand = upperCased(trimmed(command));
}

void TBFATCommandsClient::SetReadTimeOut(int milliseconds)
{
    CheckNotConnected();
    m_readTimeOut = milliseconds;
}

void TBFATCommandsClient::SetWriteTimeOut(int milliseconds)
{
    CheckNotConnected();
    m_writeTimeOut = milliseconds;
}

void TBFATCommandsClient::SetConnectTimeOut(int milliseconds)
{
    CheckNotConnected();
    m_connectTimeOut = milliseconds;
}

void TBFATCommandsClient::SetReadBuffer(int bytes)
{
    CheckNotConnected();
    if (bytes <= 0)
        throw ModemError("Buffer size must be great then 0.");
    m_readBuffer = bytes;
}

void TBFATCommandsClient::SetWriteBuffer(int bytes)
{
    CheckNotConnected();
    if (bytes <= 0)
        throw ModemError("Buffer size must be great then 0.");
    m_writeBuffer = bytes;
}

void TBFATCommandsClient::SetPortsFolder(const std::string &folder)
{
    CheckNotConnected();
    m_portsFolder = folder;
}

void TBFATCommandsClient::SetLink(std::unique_ptr<ByteLink> link)
{
    CheckNotConnected();
    m_givenLink = std::move(link);
}

void TBFATCommandsClient::SetNotificationWakeup(std::function<void()> wakeup)
{
    m_notifications.setWakeup(std::move(wakeup));
}

bool TBFATCommandsClient::Active() const
{
    return m_active;
}

void TBFATCommandsClient::CheckConnected() const
{
    if (!m_active)
        throw ModemError(kNotConnected);
}

void TBFATCommandsClient::CheckNotConnected() const
{
    if (m_active)
        throw ModemError(kAlreadyConnected);
}

std::unique_ptr<ByteLink> TBFATCommandsClient::createLink()
{
    switch (m_transport) {
    case atCOM:
        return std::make_unique<TermiosLink>(PortsFolder::devicePath(m_portsFolder, m_comPort.Port),
            m_comPort, m_readBuffer, m_writeTimeOut);
    case atBluetooth:
    case atIrDA:
    default:
        throw ModemError(
            "Bluetooth and IrDA links are not available: reach the device as a COM port of the "
            "ports folder (an rfcomm device for Bluetooth).");
    }
}

void TBFATCommandsClient::Open()
{
    CheckNotConnected();
    OpenLink();
    ExecuteCommand("ATZ");
}

void TBFATCommandsClient::OpenLink()
{
    CheckNotConnected();
    ByteLink *link = m_givenLink.get();
    if (!link) {
        m_link = createLink();
        link = m_link.get();
    }
    {
        std::lock_guard lock(m_bufferMutex);
        m_buffer.clear();
        m_available = false;
        m_broken = false;
        m_brokenCode = 0;
        m_brokenText.clear();
        m_dataNoticePending = false;
        ++m_linkGeneration;
    }
    ByteLink::Callbacks callbacks;
    callbacks.received = [this](std::string_view chunk) { linkReceived(chunk); };
    callbacks.failed = [this](int code, const std::string &text) { linkFailed(code, text); };
    try {
        link->open(std::move(callbacks));
    } catch (...) {
        m_link.reset();
        throw;
    }
    m_active = true;
}

void TBFATCommandsClient::Close()
{
    if (m_active)
        CloseLink(true);
}

void TBFATCommandsClient::CloseLink(bool notify)
{
    ByteLink *link = m_givenLink ? m_givenLink.get() : m_link.get();
    if (link)
        link->close();
    m_link.reset();
    m_active = false;
    {
        std::lock_guard lock(m_bufferMutex);
        m_buffer.clear();
        m_available = false;
    }
    if (notify && OnDisconnect) {
        try {
            OnDisconnect(*this);
        } catch (...) {
            // A handler's failure must not hide why the link closed.
        }
    }
}

void TBFATCommandsClient::linkReceived(std::string_view chunk)
{
    std::vector<NotificationQueue::Notification> pending;
    bool remains = false;
    bool noticeData = false;
    {
        std::lock_guard lock(m_bufferMutex);
        m_buffer.append(chunk);
        t_pendingNotifications = &pending;
        try {
            ScanReceived(m_buffer);
        } catch (...) {
            // The reading thread must survive whatever the scan meets.
        }
        t_pendingNotifications = nullptr;
        remains = !m_buffer.empty();
        // When the scan has cut out everything (an indication completed by this chunk), the
        // signal must not stay set: a read would wake to an empty buffer and drop the link.
        m_available = remains || m_broken;
        // OnData belongs to the owner thread: whether anyone listens is decided there, when the
        // notice is dispatched.
        noticeData = remains && !m_dataNoticePending;
        if (noticeData)
            m_dataNoticePending = true;
    }
    if (remains)
        m_dataAvailable.notify_all();
    for (const auto &n : pending)
        m_notifications.post(n.code, n.first, n.second);
    if (noticeData)
        m_notifications.post(NotifyLink, LinkDataAvailable, 0);
}

void TBFATCommandsClient::linkFailed(int code, const std::string &text)
{
    int generation;
    {
        std::lock_guard lock(m_bufferMutex);
        m_broken = true;
        m_brokenCode = code;
        m_brokenText = text;
        m_available = true;
        generation = m_linkGeneration;
    }
    m_dataAvailable.notify_all();
    m_notifications.post(NotifyLink, LinkClosed, generation);
}

void TBFATCommandsClient::ScanReceived(std::string &)
{ }

void TBFATCommandsClient::PostNotification(int code, int first, int second)
{
    if (t_pendingNotifications)
        t_pendingNotifications->push_back({ code, first, second });
    else
        m_notifications.post(code, first, second);
}

int TBFATCommandsClient::ProcessNotifications()
{
    int count = 0;
    while (auto n = m_notifications.take()) {
        if (n->code == NotifyLink && n->first == LinkDataAvailable) {
            {
                std::lock_guard lock(m_bufferMutex);
                m_dataNoticePending = false;
            }
            if (!OnData)
                continue; // nobody listens: not dispatched
        }
        ++count;
        HandleNotification(*n);
    }
    return count;
}

void TBFATCommandsClient::HandleNotification(const NotificationQueue::Notification &notification)
{
    if (notification.code != NotifyLink)
        return;
    if (notification.first == LinkDataAvailable) {
        if (OnData) {
            try {
                OnData(*this);
            } catch (...) { }
        }
    } else if (notification.first == LinkClosed) {
        bool current;
        {
            std::lock_guard lock(m_bufferMutex);
            current = m_broken && notification.second == m_linkGeneration;
        }
        if (current && m_active)
            Close();
    }
}

void TBFATCommandsClient::WriteBytes(std::string_view bytes)
{
    ByteLink *link = m_givenLink ? m_givenLink.get() : m_link.get();
    if (!m_active || !link)
        throw ModemError(kNotConnected);
    link->write(bytes);
}

std::string TBFATCommandsClient::ReadBytes(std::size_t maxBytes)
{
    std::string out;
    bool failed = false;
    std::string cause;
    {
        std::unique_lock lock(m_bufferMutex);
        const bool signalled = m_dataAvailable.wait_for(lock,
            std::chrono::milliseconds(m_readTimeOut < 0 ? 0 : m_readTimeOut),
            [this] { return m_available; });
        if (m_broken) {
            failed = true;
            cause = "The connection to the device was lost: " + m_brokenText + " (code "
                + std::to_string(m_brokenCode) + ").";
        } else if (!signalled || m_buffer.empty()) {
            failed = true;
            cause = "The connection to the device was aborted: no reply within the read time-out.";
        } else if (m_buffer.size() <= maxBytes) {
            out.swap(m_buffer);
            m_available = false;
        } else {
            out = m_buffer.substr(0, maxBytes);
            m_buffer.erase(0, maxBytes);
        }
    }
    if (failed) {
        Close();
        throw OsError(OsError::ConnectionAborted, cause);
    }
    return out;
}

void TBFATCommandsClient::ExecuteCommand(
    const std::string &command, std::string &reply, bool appendLineFeed)
{
    CheckConnected();
    std::string bytes = command;
    if (!bytes.empty() && bytes.back() != '\x1A') {
        if (bytes.back() != '\r')
            bytes += '\r';
        if (appendLineFeed)
            bytes += '\n';
    }
    WriteBytes(bytes);

    reply.clear();
    for (;;) {
        const std::string chunk = ReadBytes(255);
        if (chunk.empty())
            break;
        // Only the new bytes (and a needle's length before them) can complete a final result.
        const std::size_t from = reply.size() < 5 ? 0 : reply.size() - 5;
        reply += chunk;
        if (reply.find("\r\nOK\r\n", from) != std::string::npos
            || reply.find("\r\n>", from) != std::string::npos || !errorLineOf(reply, from).empty())
            break;
        if (reply.size() > kMaxReply) {
            Close();
            throw OsError(OsError::ConnectionAborted,
                "The connection to the device was aborted: its reply never ended.");
        }
    }

    const std::string errorLine = errorLineOf(reply, 0);
    if (errorLine.empty())
        return;
    const std::vector<std::string> lines = splitLines(reply);
    {
        // The exchange holds numbers and texts: the file is its owner's only. A file that
        // cannot be written costs the copy, not the error being reported.
        std::string text;
        for (const std::string &line : lines) {
            // The echo of a PIN entry would put the PIN in the file.
            const std::size_t pin = line.find("AT+CPIN=");
            text += (pin == std::string::npos ? line : line.substr(0, pin) + "AT+CPIN=\"****\"");
            text += '\n';
        }
        const int fd
            = ::open(m_errorLogPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const bool written = ::fchmod(fd, 0600) == 0
                && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            static_cast<void>(written);
            ::close(fd);
        }
    }
    throw ModemError("Error executing AT command.\n\r\n\r" + errorLine);
}

std::string TBFATCommandsClient::ExecuteCommand(const std::string &command, bool appendLineFeed)
{
    std::string reply;
    ExecuteCommand(command, reply, appendLineFeed);
    return reply;
}

} // namespace modem
