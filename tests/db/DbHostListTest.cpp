#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/HostList.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using db::HostList;

TEST(DbHostList, ParsesEntriesPortsAndBlanks)
{
    using H = HostList::Host;
    struct Case
    {
        const char *text;
        std::vector<H> hosts;
    };
    const Case cases[] = {
        { "localhost", { { "localhost", 3306 } } },
        { "127.0.0.1:3311,127.0.0.1:3312,127.0.0.1:3313",
            { { "127.0.0.1", 3311 }, { "127.0.0.1", 3312 }, { "127.0.0.1", 3313 } } },
        { " db1 , db2:3400,,db3 ", { { "db1", 3306 }, { "db2", 3400 }, { "db3", 3306 } } },
        { "[::1]:3311,::1,[fe80::2]", { { "::1", 3311 }, { "::1", 3306 }, { "fe80::2", 3306 } } },
        // A port that is no number stays part of the name (the server then says so).
        { "db:abc,db:99999", { { "db:abc", 3306 }, { "db:99999", 3306 } } },
        { "", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HostList(c.text, 3306).hosts(), c.hosts);
    }
    EXPECT_EQ(HostList::describe({ "::1", 3311 }), "[::1]:3311");
    EXPECT_EQ(HostList::describe({ "db", 3306 }), "db:3306");
}

namespace {

// A free loopback port (free when asked; nothing else here takes ports).
unsigned freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A TCP door to the test server's socket, in a process group of its own so that stopping it
// also ends the connections it carries: a server that went away, as its clients see it.
class Relay
{
public:
    explicit Relay(unsigned port)
        : m_port(port)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setpgid(0, 0);
            const std::string listen
                = "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork";
            const std::string target = "UNIX-CONNECT:" + TestDatabase::socketPath();
            ::execlp("socat", "socat", listen.c_str(), target.c_str(), (char *)nullptr);
            ::_exit(127);
        }
        ::setpgid(m_pid, m_pid);
        // Up when it accepts.
        for (int i = 0; i < 500; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a {};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool up = ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
            ::close(fd);
            if (up)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "socat relay on port " << port << " did not come up";
    }
    ~Relay() { stop(); }
    void stop()
    {
        if (m_pid <= 0)
            return;
        ::kill(-m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    unsigned port() const { return m_port; }

private:
    unsigned m_port;
    pid_t m_pid = -1;
};

} // namespace

// Three hosts: one where nothing listens, two that lead to the server. The connection skips the
// dead one, stays on the first that answers, and when that one goes away mid-use the next use
// fails once (never replayed) and the reconnect goes on to the host after it.
TEST(DbHostList, ConnectionMovesOnFromHostsThatDoNotAnswer)
{
    TestDatabase tdb;
    const unsigned dead = freePort();
    Relay first(freePort());
    Relay second(freePort());
    db::ConnectionParams p;
    p.host = "127.0.0.1:" + std::to_string(dead) + ", 127.0.0.1:" + std::to_string(first.port())
        + ",127.0.0.1:" + std::to_string(second.port());
    p.port = 3306;
    p.database = tdb.name();
    p.user = "root";
    db::Connection c(p);
    ASSERT_TRUE(c.severalHosts());
    c.connect();
    EXPECT_EQ(c.currentHost().port, first.port());
    c.execute("insert into inbox (msg_text, msg_datetime, msg_num_tel) values ('a', now(), '1')");

    first.stop();
    try {
        c.execute(
            "insert into inbox (msg_text, msg_datetime, msg_num_tel) values ('b', now(), '2')");
        FAIL() << "a statement on a vanished server succeeded";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.connectionLost()) << e.what();
    }
    EXPECT_FALSE(c.isOpen());
    c.execute("insert into inbox (msg_text, msg_datetime, msg_num_tel) values ('c', now(), '3')");
    EXPECT_EQ(c.currentHost().port, second.port());
    db::Result r = c.query("select group_concat(msg_text order by msg_id) from inbox");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.text(0), "a,c");

    // None left: the error names the list and says why the last one failed.
    second.stop();
    c.close();
    try {
        c.connect();
        FAIL() << "connected with every host gone";
    } catch (const db::DbError &e) {
        EXPECT_NE(std::string(e.what()).find("No host of"), std::string::npos) << e.what();
    }
}
