#pragma once

// The control socket: a Unix stream socket taking one JSON object per line and answering one
// JSON line per request. Tests and scripts inject messages and misbehaviours through it.

#include "Json.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace modemsim {

class ControlServer
{
public:
    using Handler = std::function<Json(const Json &request)>;

    ControlServer(std::string path, Handler handler);
    ~ControlServer();
    ControlServer(const ControlServer &) = delete;
    ControlServer &operator=(const ControlServer &) = delete;

    // Binds and listens; a stale socket file left by a dead simulator is replaced, any other
    // file at the path is an error. Throws std::system_error.
    void listen();
    void close();

    // The descriptors to poll for input: the listening socket and every client.
    std::vector<int> fds() const;
    void onReadable(int fd);

    // One request line to its answer line (no newline); used by onReadable and by tests.
    std::string answer(const std::string &line);

private:
    void dropClient(int fd);

    std::string m_path;
    Handler m_handler;
    int m_listen = -1;
    std::map<int, std::string> m_clients; // descriptor and its unfinished line
};

} // namespace modemsim
