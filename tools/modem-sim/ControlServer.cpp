/*
 * Serves the control socket for the caller's poll loop. listen creates the socket file and fds
 * lists the descriptors to watch. onReadable either accepts waiting clients or reads from one,
 * cutting its buffered bytes into lines and answering each through answer, which wraps the
 * handler. Each client's unfinished line waits in m_clients until its newline arrives. close, also
 * run by the destructor, drops every client and removes the socket file.
 */
#include "ControlServer.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace modemsim {

namespace {

sockaddr_un socketAddress(const std::string &path)
{
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    // The path plus its NUL must fit sun_path; a longer one is reported as ENAMETOOLONG.
    if (path.size() >= sizeof addr.sun_path)
        throw std::system_error(ENAMETOOLONG, std::generic_category(), "control socket " + path);
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return addr;
}

} // namespace

ControlServer::ControlServer(std::string path, Handler handler)
    : m_path(std::move(path))
    , m_handler(std::move(handler))
{ }

ControlServer::~ControlServer()
{
    close();
}

void ControlServer::listen()
{
    sockaddr_un addr = socketAddress(m_path);
    struct stat st
    {
    };
    // lstat does not follow links, so a symbolic link at the path is "another file" and refused
    // with EEXIST.
    if (::lstat(m_path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode))
            throw std::system_error(EEXIST, std::generic_category(), "control socket " + m_path);
        // A socket nobody answers on is left over from a simulator that died.
        int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A successful connect means a live simulator owns the path, so it is refused with
        // EADDRINUSE. Otherwise the stale file is unlinked so bind can create it again.
        bool alive
            = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
        if (probe >= 0)
            ::close(probe);
        if (alive)
            throw std::system_error(
                EADDRINUSE, std::generic_category(), "control socket " + m_path);
        ::unlink(m_path.c_str());
    }
    // Non-blocking, so the accept loop and reads in onReadable return EAGAIN instead of stalling
    // the poll loop.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "socket");
    // Whoever may talk to the socket may inject messages and misbehaviours: the owner only,
    // from the moment it exists.
    mode_t oldMask = ::umask(077);
    int bound = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    // errno is saved from bind before the umask restore. If bind worked but listen failed, it is
    // taken from listen instead.
    int e = errno;
    ::umask(oldMask);
    if (bound != 0 || ::listen(fd, 8) != 0) {
        if (bound == 0)
            e = errno;
        ::close(fd);
        throw std::system_error(e, std::generic_category(), "control socket " + m_path);
    }
    m_listen = fd;
}

// Safe to call twice: m_listen is set to -1, so a second call neither closes nor unlinks again.
void ControlServer::close()
{
    for (auto &[fd, pending] : m_clients)
        ::close(fd);
    m_clients.clear();
    if (m_listen >= 0) {
        ::close(m_listen);
        m_listen = -1;
        ::unlink(m_path.c_str());
    }
}

std::vector<int> ControlServer::fds() const
{
    std::vector<int> out;
    if (m_listen >= 0)
        out.push_back(m_listen);
    for (const auto &[fd, pending] : m_clients)
        out.push_back(fd);
    return out;
}

// Erasing invalidates iterators into m_clients, so onReadable returns right after each call.
void ControlServer::dropClient(int fd)
{
    ::close(fd);
    m_clients.erase(fd);
}

// A parse error, a non-object request or an exception from the handler all become
// {"ok":false,"error":...}, so no request error reaches the poll loop.
std::string ControlServer::answer(const std::string &line)
{
    Json reply;
    try {
        Json request = Json::parse(line);
        if (!request.isObject())
            throw JsonError("a JSON object was expected");
        reply = m_handler(request);
    } catch (const std::exception &e) {
        reply = Json { Json::Object {} };
        reply.set("ok", false);
        reply.set("error", e.what());
    }
    return reply.dump();
}

void ControlServer::onReadable(int fd)
{
    if (fd == m_listen) {
        // Accepts until accept4 fails, which on the non-blocking socket is EAGAIN once the queue
        // is empty.
        for (;;) {
            int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0)
                break;
            m_clients.emplace(client, std::string());
        }
        return;
    }
    auto it = m_clients.find(fd);
    if (it == m_clients.end())
        return;
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A zero read means the peer closed. EAGAIN and EINTR are spurious wakeups and keep the
    // client.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        dropClient(fd);
        return;
    }
    if (n < 0)
        return;
    it->second.append(buf, size_t(n));
    // More than 1 MiB (1048576 bytes) held for one client drops it, which bounds memory for a
    // client that never sends a newline.
    if (it->second.size() > (1u << 20)) {
        dropClient(fd);
        return;
    }
    size_t nl;
    while ((nl = it->second.find('\n')) != std::string::npos) {
        std::string line = it->second.substr(0, nl);
        it->second.erase(0, nl + 1);
        // Lines ending in CRLF are accepted, and blank lines get no answer.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::string out = answer(line) + "\n";
        // Answers are short; a client that does not read them loses them.
        size_t done = 0;
        while (done < out.size()) {
            ssize_t w = ::send(fd, out.data() + done, out.size() - done, MSG_NOSIGNAL);
            if (w <= 0)
                break;
            done += size_t(w);
        }
    }
}

} // namespace modemsim
