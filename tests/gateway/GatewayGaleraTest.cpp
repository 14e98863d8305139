// Three gateways, one per node of a three-node MariaDB Galera Cluster (scripts/galera), share
// one outbox; a node is killed mid-run and brought back. Its gateway moves to the next node;
// every row is sent and reaches the history once.
#include "GaleraCluster.h"
#include "GatewayHarness.h"

#include "db/Connection.h"
#include "db/Result.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace gwtest;

namespace {

std::string scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.text(0) : std::string("<no row>");
}

struct Station
{
    TempHome home;
    std::unique_ptr<ModemSim> sim;
    Gateway gw { home.path() };
};

} // namespace

TEST(GatewayGalera, ThreeGatewaysOnThreeNodesSurviveALostNode)
{
    if (!GaleraCluster::available())
        GTEST_SKIP() << "galera-4 is not installed";
    GaleraCluster cluster;
    ASSERT_EQ(cluster.run("start"), 0) << cluster.output();
    db::Connection c(cluster.params(1));
    c.connect();
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel, "
              "msg_unicode) SELECT seq, CONCAT('row ', seq), now() - INTERVAL 1 DAY + INTERVAL "
              "seq SECOND, 1, CONCAT('+21698', LPAD(seq, 6, '0')), 0 FROM seq_1_to_300");

    std::vector<std::unique_ptr<Station>> stations;
    for (int node = 1; node <= 3; ++node) {
        auto s = std::make_unique<Station>();
        // A modem that takes a little time per send, so that the node dies mid-run.
        s->sim = std::make_unique<ModemSim>(s->home.path(),
            std::vector<std::string> { "--no-reports", "--send-latency-ms", "150" });
        writeFile(s->home.file("Config.ini"),
            configIni(cluster.params(node),
                { { "DBCONN/HostName", cluster.hostsFrom(node) }, { "DBCONN/Socket", "" },
                    { "SERVICE/GatewayName", "node" + std::to_string(node) },
                    { "SERVICE/ClaimTimeoutSeconds", "60" } }));
        s->gw.start(40);
        stations.push_back(std::move(s));
    }
    auto sent = [&] { return std::stoi(scalar(c, "SELECT COUNT(*) FROM messages")); };
    ASSERT_TRUE(waitUntil([&] { return sent() >= 60; }, 180s)) << stations[1]->gw.log();
    ASSERT_EQ(cluster.run("kill 2"), 0) << cluster.output();
    ASSERT_TRUE(stations[1]->gw.waitForLog("Database connection re-established"))
        << stations[1]->gw.log();
    const int atKill = sent();
    ASSERT_TRUE(waitUntil([&] { return sent() >= atKill + 30; }, 180s));
    ASSERT_EQ(cluster.run("start 2"), 0) << cluster.output();
    ASSERT_TRUE(waitUntil([&] { return sent() == 300; }, 300s)) << sent() << " sent\n"
                                                                << stations[1]->gw.log();
    for (auto &s : stations)
        EXPECT_EQ(s->gw.stop(), 0) << s->gw.output();

    // The history and the outbox as every node sees them, the one brought back included.
    for (int node = 1; node <= 3; ++node) {
        SCOPED_TRACE(node);
        db::Connection n(cluster.params(node));
        n.connect();
        EXPECT_EQ(
            scalar(n, "SELECT COUNT(DISTINCT msg_id) FROM messages WHERE msg_etat = 2"), "300");
        EXPECT_EQ(scalar(n, "SELECT COUNT(*) FROM outbox"), "0");
    }
    // What the modems took: each text once, except at most the one send that was in the modem
    // of the lost node's gateway when its node went.
    std::map<std::string, int> texts;
    for (const auto &s : stations) {
        for (const RecordEntry &e : s->sim->record()) {
            if (!e.accepted)
                continue;
            std::unique_ptr<modem::TBFSMS> sms = modem::DecodePDU(e.pdu, 0, 2);
            ASSERT_TRUE(sms) << e.line;
            ++texts[sms->Text];
        }
    }
    EXPECT_EQ(texts.size(), 300u);
    int twice = 0;
    for (const auto &[text, n] : texts) {
        EXPECT_LE(n, 2) << text;
        if (n > 1) {
            ++twice;
            std::cout << "sent twice: " << text << "\n";
        }
    }
    EXPECT_LE(twice, 1);
    for (const auto &s : stations)
        EXPECT_EQ(countOf(s->gw.log(), "SMS sending error"), 0);
}
