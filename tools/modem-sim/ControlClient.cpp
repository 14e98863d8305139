/*
 * Client side of the control socket. It checks the request locally, connects to the Unix socket
 * and writes the request as one line. It then reads until the first newline or the deadline and
 * classifies the answer by its "ok" member. Every failure path closes the descriptor and fills
 * error.
 */
#include "ControlClient.h"

#include "Json.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace modemsim {

ControlClient::ExitCode ControlClient::send(const std::string &socketPath,
    const std::string &request, std::string &answer, std::string &error, int timeoutMs)
{
    answer.clear();
    try {
        // The request is validated before connecting, so malformed text fails without touching the
        // simulator. Json::parse reports bad text as JsonError.
        if (!Json::parse(request).isObject()) {
            error = "the request must be a JSON object";
            return Failed;
        }
    } catch (const JsonError &e) {
        error = e.what();
        return Failed;
    }
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL copied below, so the path must be strictly
    // shorter than it.
    if (socketPath.size() >= sizeof addr.sun_path) {
        error = "socket path too long";
        return Failed;
    }
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        error = "cannot connect to " + socketPath + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return Failed;
    }
    std::string line = request + "\n";
    size_t done = 0;
    while (done < line.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. The loop
        // resends after partial writes.
        ssize_t n = ::send(fd, line.data() + done, line.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            error = std::string("cannot send: ") + std::strerror(errno);
            ::close(fd);
            return Failed;
        }
        done += size_t(n);
    }
    // One deadline covers the whole wait and the time left is recomputed each pass, so many small
    // reads cannot stretch it beyond timeoutMs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string received;
    for (;;) {
        size_t nl = received.find('\n');
        if (nl != std::string::npos) {
            // Only the first line is the answer; bytes after its newline are discarded.
            answer = received.substr(0, nl);
            break;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now())
                        .count();
        pollfd p { fd, POLLIN, 0 };
        if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) {
            error = "no answer from the simulator";
            ::close(fd);
            return Failed;
        }
        char buf[4096];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            error = "the simulator closed the connection without answering";
            ::close(fd);
            return Failed;
        }
        received.append(buf, size_t(n));
    }
    ::close(fd);
    try {
        Json reply = Json::parse(answer);
        // A missing or non-boolean "ok" reads as a null or other value and counts as Refused, not
        // Failed.
        return reply["ok"].isBool() && reply["ok"].toBool() ? Ok : Refused;
    } catch (const JsonError &e) {
        error = std::string("unreadable answer: ") + e.what();
        return Failed;
    }
}

} // namespace modemsim
