// Several gateways on one outbox, and one gateway at its modem's speed, measured as processes
// against the modem simulator; and the due-row selection on a large outbox.
//
//   BM_Drain/<gateways>/<rows>/<send ms>: time for that many gateways, each on a simulator of
//     its own answering each send after <send ms>, to move <rows> due rows to the history.
//     Counters: msg_per_s, and per_gateway_msg_per_s against the modem's own ceiling.
//   BM_DueSelection/<rows>/<due>: one run of the gateway's due-row selection on an outbox of
//     <rows> rows of which <due> are due; BM_DueSelectionOneList: the same rows read through
//     one state list sorted by time (every due row read), for comparison; BM_RoundTrip: the
//     simplest statement, the floor under both.
//
// The database ones run on the project's own server (scripts/db start; the socket from
// $QUORVEL_DB_SOCKET or scripts/db socket), in a scratch database of their own.

#include "BenchDatabase.h"
#include "gateway_core/GatewayStatements.h"

#include "db/Connection.h"
#include "db/Result.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

pid_t spawn(const std::vector<std::string> &argv, const std::string &output)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        unsetenv("NOTIFY_SOCKET");
        unsetenv("QUORVEL_PORTS_DIR");
        std::vector<char *> args;
        for (const auto &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 1200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool waitFor(const std::function<bool()> &cond, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (cond())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

long long scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.integer(0).value_or(-1) : -1;
}

// One gateway and its simulator in a home folder of their own.
struct Station
{
    std::string home;
    pid_t sim = -1;
    pid_t gw = -1;

    void start(const db::ConnectionParams &params, const std::string &name, int sendMs)
    {
        fs::create_directories(home + "/ports");
        std::ofstream(home + "/Config.ini")
            << "[SERVICE]\nGatewayName=" << name
            << "\n[DBCONN]\nProtocol=mysql-5\nHostName=localhost\nDatabase=" << params.database
            << "\nUser=root\nPassword=\nWinService=\nSocket=" << params.socket
            << "\n[OUTBOXTABLE]\nTableName=outbox\nIDField=msg_id\nNumField=msg_num_tel\n"
               "TextField=msg_text\nStateField=msg_etat\n[SENTITEMSTABLE]\nTableName=messages\n"
               "[INBOXTABLE]\nTableName=inbox\n[SMSOptions]\nSMSC=+21698000000\nCOMPort=COM7\n";
        sim = spawn({ QUORVEL_STAGE_DIR "/quorvel-modem-sim", "--link", home + "/ports/COM7",
                        "--no-reports", "--send-latency-ms", std::to_string(sendMs) },
            home + "/sim.out");
        waitFor([&] { return fs::exists(home + "/ports/COM7"); }, 30s);
        // The real pass interval: only passes that found nothing wait it.
        gw = spawn({ QUORVEL_STAGE_DIR "/QuorvelGateway", "--foreground", "--home", home,
                       "--pass-interval-ms", "1000" },
            home + "/gateway.out");
    }
    bool ready() const
    {
        std::ifstream in(home + "/ServiceLogFile.log");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("GSM MODEM supports SMS") != std::string::npos;
    }
    void stopAll()
    {
        if (gw > 0)
            stop(gw);
        if (sim > 0)
            stop(sim);
        gw = sim = -1;
    }
};

void insertDue(db::Connection &c, long long rows)
{
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel, "
              "msg_unicode) SELECT seq, CONCAT('bench ', seq), now() - INTERVAL 1 DAY + INTERVAL "
              "seq SECOND, 1, CONCAT('+21698', LPAD(seq, 6, '0')), 0 FROM seq_1_to_"
        + std::to_string(rows));
}

void BM_Drain(benchmark::State &state)
{
    const int gateways = static_cast<int>(state.range(0));
    const long long rows = state.range(1);
    const int sendMs = static_cast<int>(state.range(2));
    for (auto _ : state) {
        BenchDatabase scratch("bench_scale");
        db::Connection c(scratch.params());
        c.connect();
        std::vector<Station> stations(gateways);
        const std::string base
            = (fs::temp_directory_path() / ("bench-scale-" + std::to_string(getpid()))).string();
        for (int i = 0; i < gateways; ++i) {
            stations[i].home = base + "/gw" + std::to_string(i + 1);
            stations[i].start(scratch.params(), "gw" + std::to_string(i + 1), sendMs);
        }
        const bool up = waitFor(
            [&] {
                for (const Station &s : stations) {
                    if (!s.ready())
                        return false;
                }
                return true;
            },
            120s);
        if (!up)
            state.SkipWithError("a gateway did not open its modem");
        // Every gateway idles before the rows come: the clock starts with the rows.
        const auto start = Clock::now();
        insertDue(c, rows);
        const bool done = up
            && waitFor([&] { return scalar(c, "SELECT COUNT(*) FROM messages") == rows; },
                std::chrono::seconds(rows * (sendMs + 1000) / 1000 + 300));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (up && !done)
            state.SkipWithError("the rows did not all reach the history");
        const long long sentTwice
            = scalar(c, "SELECT COUNT(*) - COUNT(DISTINCT msg_id) FROM messages");
        state.counters["msg_per_s"] = double(rows) / seconds;
        state.counters["per_gateway_msg_per_s"] = double(rows) / seconds / gateways;
        if (sendMs > 0)
            state.counters["modem_ceiling_msg_per_s"] = 1000.0 / sendMs * gateways;
        state.counters["duplicates"] = double(sentTwice);
        for (Station &s : stations)
            s.stopAll();
        std::error_code ec;
        fs::remove_all(base, ec);
    }
}

// Rows 1..rows; every tenth (spread over the six sendable states) is due, the others were
// sent long ago or given up.
std::unique_ptr<BenchDatabase> bigOutbox(long long rows, long long due)
{
    auto scratch = std::make_unique<BenchDatabase>("bench_select");
    db::Connection c(scratch->params());
    c.connect();
    const long long every = rows / due;
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel) "
              "SELECT seq, 'bench', now() - INTERVAL 30 DAY + INTERVAL seq SECOND, "
              "IF(seq % "
        + std::to_string(every) + " = 0, ELT(1 + seq DIV " + std::to_string(every)
        + " % 6, 1, 10, 11, 12, 13, 14), IF(seq % 2 = 0, 2, 15)), '+21698000000' FROM seq_1_to_"
        + std::to_string(rows));
    c.execute("ANALYZE TABLE outbox");
    return scratch;
}

void runSelection(benchmark::State &state, const std::string &sql)
{
    const long long rows = state.range(0);
    const long long due = state.range(1);
    const auto scratch = bigOutbox(rows, due);
    db::Connection c(scratch->params());
    c.connect();
    if (scalar(c, "SELECT COUNT(*) FROM outbox WHERE msg_etat IN (1,10,11,12,13,14)") != due)
        state.SkipWithError("the outbox does not hold the due rows asked for");
    long long reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.execute("FLUSH STATUS");
        state.ResumeTiming();
        db::Result r = c.query(sql);
        benchmark::DoNotOptimize(r.next());
        state.PauseTiming();
        reads += scalar(c,
            "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS "
            "WHERE VARIABLE_NAME IN ('HANDLER_READ_KEY', 'HANDLER_READ_NEXT', "
            "'HANDLER_READ_PREV', 'HANDLER_READ_FIRST', 'HANDLER_READ_RND_NEXT')");
        state.ResumeTiming();
    }
    state.counters["rows_read"] = double(reads) / double(state.iterations());
}

void BM_DueSelection(benchmark::State &state)
{
    const GatewayStatements s(
        { "outbox", "messages", "inbox", "msg_id", "msg_num_tel", "msg_text", "msg_etat" },
        { "bench", 600 });
    runSelection(state, s.selectDue());
}

void BM_DueSelectionOneList(benchmark::State &state)
{
    runSelection(state,
        "SELECT * FROM outbox WHERE msg_etat IN (1,10,11,12,13,14) AND msg_datetime < now() AND "
        "(msg_claimed IS NULL OR msg_claimed < now() - INTERVAL 600 SECOND) ORDER BY "
        "msg_datetime LIMIT 1");
}

// The floor under both: one round trip to the server with the simplest statement.
void BM_RoundTrip(benchmark::State &state)
{
    BenchDatabase scratch("bench_select");
    db::Connection c(scratch.params());
    c.connect();
    for (auto _ : state) {
        db::Result r = c.query("SELECT 1");
        benchmark::DoNotOptimize(r.next());
    }
}

} // namespace

// Gateways 1, 2, 4, 8 at 2 s per send, 200 rows; one gateway at 0 and 1 s per send, 2,000 rows.
BENCHMARK(BM_Drain)
    ->ArgNames({ "gateways", "rows", "send_ms" })
    ->Args({ 1, 200, 2000 })
    ->Args({ 2, 200, 2000 })
    ->Args({ 4, 200, 2000 })
    ->Args({ 8, 200, 2000 })
    ->Args({ 1, 2000, 0 })
    ->Args({ 1, 2000, 1000 })
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_DueSelection)
    ->ArgNames({ "rows", "due" })
    ->Args({ 1000000, 100000 })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DueSelectionOneList)
    ->ArgNames({ "rows", "due" })
    ->Args({ 1000000, 100000 })
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
