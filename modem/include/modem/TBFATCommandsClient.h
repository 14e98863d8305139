#pragma once

#include "modem/ByteLink.h"
#include "modem/COMPortSettings.h"
#include "modem/ModemTypes.h"
#include "modem/NotificationQueue.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace modem {

// The link client with the AT command exchange: opens a byte link (a COM port of the ports
// folder unless a link is given), keeps the receive buffer fed by the link's reading thread,
// and runs one command exchange at a time with the error check of every reply.
//
// Every operation runs on the caller's thread and blocks it; one thread at a time may use the
// component. Notifications of the reading thread are dispatched by ProcessNotifications(),
// which the owner thread calls (its event loop, or the gateway's pass).
class TBFATCommandsClient
{
public:
    using TBFNotifyEvent = std::function<void(TBFATCommandsClient &Sender)>;

    // Notification codes of the link platform.
    static constexpr int NotifyLink = 4031;
    static constexpr int LinkDataAvailable = 1;
    static constexpr int LinkClosed = 2;

    TBFATCommandsClient();
    // Closes the link without raising OnDisconnect.
    virtual ~TBFATCommandsClient();
    TBFATCommandsClient(const TBFATCommandsClient &) = delete;
    TBFATCommandsClient &operator=(const TBFATCommandsClient &) = delete;

    // ---- link settings (changing one while Active raises "Client already connected.")
    TBFAPITransport Transport() const { return m_transport; }
    void SetTransport(TBFAPITransport transport);
    const COMPortSettings &COMPortTransport() const { return m_comPort; }
    void SetCOMPortTransport(const COMPortSettings &settings);
    void SetCOMPort(int port);
    void SetBaudRate(TBFBaudRate rate);
    // Stored upper-cased and trimmed; never sent.
    void SetInitCommand(const std::string &command);
    int ReadTimeOut() const { return m_readTimeOut; }
    void SetReadTimeOut(int milliseconds);
    int WriteTimeOut() const { return m_writeTimeOut; }
    void SetWriteTimeOut(int milliseconds);
    int ConnectTimeOut() const { return m_connectTimeOut; }
    void SetConnectTimeOut(int milliseconds);
    // "Buffer size must be great then 0." when not above 0.
    int ReadBuffer() const { return m_readBuffer; }
    void SetReadBuffer(int bytes);
    int WriteBuffer() const { return m_writeBuffer; }
    void SetWriteBuffer(int bytes);
    // Folder of the COM<n> links; default $QUORVEL_PORTS_DIR, else <home>/ports.
    const std::string &PortsFolder() const { return m_portsFolder; }
    void SetPortsFolder(const std::string &folder);
    // A link to open instead of the transport's own (a test link, another kind of device).
    // The component owns it from then on.
    void SetLink(std::unique_ptr<ByteLink> link);
    // Where the lines of an error reply are written; "log.txt" in the current directory.
    const std::string &ErrorLogPath() const { return m_errorLogPath; }
    void SetErrorLogPath(const std::string &path) { m_errorLogPath = path; }

    // ---- state and operations
    bool Active() const;

    // Raises "Client already connected." when Active; opens the link, starts reading, resets
    // the modem with "ATZ".
    virtual void Open();
    // When Active: stops reading, closes the link, raises OnDisconnect.
    virtual void Close();

    // One command exchange: CR (and LF when asked) is appended unless the command ends in CR or
    // Ctrl-Z; the reply gathered until "OK", "ERROR" or the ">" prompt is returned raw.
    // An error reply is written to the error log and raises "Error executing AT command."
    void ExecuteCommand(
        const std::string &command, std::string &reply, bool appendLineFeed = false);
    std::string ExecuteCommand(const std::string &command, bool appendLineFeed = false);

    // Dispatches the queued notifications on the calling thread (the owner's); returns how
    // many were dispatched.
    int ProcessNotifications();
    // Called from the reading thread whenever a notification is queued (for example to post a
    // drain request to an event loop). Set before Open.
    void SetNotificationWakeup(std::function<void()> wakeup);

    // Raised once whenever an open link is closed (Close, a failed read, a broken link
    // dispatched by ProcessNotifications).
    TBFNotifyEvent OnDisconnect;
    // Received bytes remain in the buffer after the scan (dispatched by ProcessNotifications).
    // Only the owner thread reads it: assign it there, at any time.
    TBFNotifyEvent OnData;

protected:
    // Runs on the reading thread with the receive buffer locked, after each received chunk:
    // may cut indications out of the buffer and post notifications.
    virtual void ScanReceived(std::string &buffer);
    // Dispatches one notification on the owner thread.
    virtual void HandleNotification(const NotificationQueue::Notification &notification);
    void PostNotification(int code, int first, int second);

    void CheckConnected() const;
    void CheckNotConnected() const;
    // Opens the link and starts reading (no modem dialogue).
    void OpenLink();
    // Closes the link; raises OnDisconnect when asked.
    void CloseLink(bool notify);

    void WriteBytes(std::string_view bytes);
    // Takes up to maxBytes from the receive buffer, waiting up to ReadTimeOut. A time-out, an
    // empty buffer or a broken link closes the link and raises OsError 10053; for a broken link
    // its text carries the device's own error (an unplugged modem is no silent one).
    std::string ReadBytes(std::size_t maxBytes);

private:
    std::unique_ptr<ByteLink> createLink();
    void linkReceived(std::string_view chunk);
    void linkFailed(int code, const std::string &text);

    TBFAPITransport m_transport = atBluetooth;
    COMPortSettings m_comPort;
    int m_readTimeOut = 30000;
    int m_writeTimeOut = 30000;
    int m_connectTimeOut = 20000;
    int m_readBuffer = 512;
    int m_writeBuffer = 512;
    std::string m_portsFolder;
    std::string m_errorLogPath = "log.txt";

    std::unique_ptr<ByteLink> m_givenLink;
    std::unique_ptr<ByteLink> m_link;
    bool m_active = false;

    // The receive buffer, shared with the reading thread.
    mutable std::mutex m_bufferMutex;
    std::condition_variable m_dataAvailable;
    std::string m_buffer;
    bool m_available = false;
    bool m_broken = false;
    // Why the link broke, as its reading thread reported it.
    int m_brokenCode = 0;
    std::string m_brokenText;
    // A "data available" notice waits in the queue: one is enough until the owner drains it.
    bool m_dataNoticePending = false;
    int m_linkGeneration = 0;

    NotificationQueue m_notifications;
};

} // namespace modem
