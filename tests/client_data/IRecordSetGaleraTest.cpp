// The client's ids on a three-node MariaDB Galera Cluster (scripts/galera): clients on different
// nodes take ids from the same xxx_serial row at once. A node does not wait for another node's
// row lock; the transaction that commits second loses its certification (error 1213) and must
// be run again, never handed to the operator as an error nor leave an id twice.
#include "client_data/IDatabase.h"
#include "client_data/IGROUPS.h"
#include "client_data/IOUTBOX.h"
#include "client_data/IRecordSet.h"
#include "client_data/ITransaction.h"

#include "GaleraCluster.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Result.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace quorvel;

namespace {

class RecordSetGalera : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!GaleraCluster::available())
            return;
        s_cluster = std::make_unique<GaleraCluster>();
        s_started = s_cluster->run("start") == 0;
    }
    static void TearDownTestSuite() { s_cluster.reset(); }

    void SetUp() override
    {
        if (!GaleraCluster::available())
            GTEST_SKIP() << "galera-4 is not installed";
        ASSERT_TRUE(s_started) << s_cluster->output();
    }

    // A connection of the test's own to a node, whose reads wait until the node has applied
    // what the cluster committed before them.
    static std::unique_ptr<db::Connection> node(int n)
    {
        auto c = std::make_unique<db::Connection>(s_cluster->params(n));
        c->connect();
        c->execute("SET SESSION wsrep_sync_wait = 1");
        return c;
    }
    static std::string scalar(db::Connection &c, const std::string &sql)
    {
        db::Result r = c.query(sql);
        return r.next() ? r.text(0) : std::string("<no row>");
    }
    // Transactions that lost against another node's, on every node: those that failed their
    // own certification and those aborted by a replicated one.
    static long long conflicts()
    {
        long long sum = 0;
        for (int n = 1; n <= 3; ++n) {
            auto c = node(n);
            db::Result r = c->query("SHOW GLOBAL STATUS WHERE Variable_name IN "
                                    "('wsrep_local_cert_failures', 'wsrep_local_bf_aborts')");
            while (r.next())
                sum += std::stoll(r.text(1));
        }
        return sum;
    }

    static std::unique_ptr<GaleraCluster> s_cluster;
    static bool s_started;
};

std::unique_ptr<GaleraCluster> RecordSetGalera::s_cluster;
bool RecordSetGalera::s_started = false;

// One client of its own node: its ids, and the errors its operator would have seen.
struct Client
{
    explicit Client(const db::ConnectionParams &params)
        : database(params)
    { }
    IDatabase database;
    std::vector<long long> ids;
    int failures = 0;
    std::string firstFailure;
};

} // namespace

TEST_F(RecordSetGalera, ClientsOnThreeNodesTakeIdsAtOnceAndNeverShareOne)
{
    // Per client: three single ids (a new row saved) for every block of five (rows inserted
    // together), 120 reservations.
    const int reservations = 120;
    const int block = 5;
    auto c1 = node(1);
    c1->execute("UPDATE xxx_serial SET xxx_id = 1000 WHERE xxx_table = 'OUTBOX'");

    std::vector<std::unique_ptr<Client>> clients;
    for (int n = 1; n <= 3; ++n) {
        clients.push_back(std::make_unique<Client>(s_cluster->params(n)));
        clients.back()->database.connection().connect();
    }
    const long long conflictsBefore = conflicts();
    std::atomic<int> ready { 0 };
    // What a client does with its ids: a new row saved (SaveObject), or a block of rows
    // inserted together (insertObjects); both take their ids first.
    auto take = [&](Client &client) {
        IRecordSet rs(client.database);
        std::vector<IOUTBOX> rows(block);
        std::minstd_rand random(static_cast<unsigned>(std::hash<Client *>()(&client)));
        std::uniform_int_distribution<int> think(0, 2000);
        ++ready;
        while (ready < 3)
            std::this_thread::yield();
        for (int i = 0; i < reservations; ++i) {
            try {
                std::vector<IObject *> objects;
                for (IOUTBOX &o : rows) {
                    o.Clear();
                    o.setMSG_TEXT("client " + std::to_string(i));
                    objects.push_back(&o);
                }
                if (i % 4 == 3)
                    rs.insertObjects(objects);
                else
                    rs.SaveObject(rows[0]);
                for (std::size_t k = 0; k < (i % 4 == 3 ? rows.size() : 1); ++k)
                    client.ids.push_back(std::stoll(rows[k].MSG_ID()));
            } catch (const std::exception &e) {
                if (client.failures++ == 0)
                    client.firstFailure = e.what();
            }
            // A client does other work between two saves; a few clients that did nothing else
            // would starve the one whose node is a little behind.
            std::this_thread::sleep_for(std::chrono::microseconds(think(random)));
        }
    };
    std::vector<std::thread> threads;
    for (auto &c : clients)
        threads.emplace_back(take, std::ref(*c));
    for (std::thread &t : threads)
        t.join();
    const long long seen = conflicts() - conflictsBefore;

    const long long perClient = reservations / 4 * (3 + block);
    std::set<long long> all;
    std::size_t taken = 0;
    for (const auto &c : clients) {
        EXPECT_EQ(c->failures, 0) << c->firstFailure;
        EXPECT_EQ(static_cast<long long>(c->ids.size()), perClient);
        taken += c->ids.size();
        all.insert(c->ids.begin(), c->ids.end());
    }
    std::cout << 3 * reservations << " reservations (" << taken << " ids) on three nodes, " << seen
              << " transactions lost a certification conflict\n";
    EXPECT_EQ(all.size(), taken) << "an id was handed out twice";
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(*all.begin(), 1001);
    EXPECT_EQ(*all.rbegin(), 1000 + 3 * perClient);
    for (int n = 1; n <= 3; ++n) {
        auto c = node(n);
        EXPECT_EQ(scalar(*c, "SELECT xxx_id FROM xxx_serial WHERE xxx_table = 'OUTBOX'"),
            std::to_string(1000 + 3 * perClient))
            << "node " << n;
        EXPECT_EQ(scalar(*c, "SELECT COUNT(DISTINCT msg_id) FROM outbox"), std::to_string(taken))
            << "node " << n;
    }
    // Without conflicts the run proves nothing about them.
    EXPECT_GT(seen, 0) << "the clients never collided: the test no longer provokes conflicts";
}

TEST_F(RecordSetGalera, ACallersTransactionThatLosesItsIdsIsUndoneAsAWhole)
{
    auto c1 = node(1);
    c1->execute("UPDATE xxx_serial SET xxx_id = 70 WHERE xxx_table = 'GROUPS'");
    IDatabase first(s_cluster->params(1));
    IDatabase second(s_cluster->params(2));

    // The window on node 1 saves a new group in its own transaction; meanwhile a client on
    // node 2 takes the same id and commits first.
    auto t = std::make_unique<ITransaction>(first);
    IGROUPS g;
    g.setGRP_NOM("Perdu");
    IRecordSet(first).SaveObject(g);
    EXPECT_EQ(g.GRP_ID(), "71");
    IGROUPS other;
    IRecordSet(second).Serial(other);
    EXPECT_EQ(other.GRP_ID(), "71");

    // The server undid the whole transaction: it is not run again behind the caller's back,
    // the caller hears of it.
    try {
        IRecordSet rs(first);
        rs.setSql("INSERT INTO groups (grp_id, grp_nom) VALUES (999, 'Perdu aussi')");
        rs.execSql();
        t->commit();
        ADD_FAILURE() << "the caller's transaction committed";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.rolledBack()) << e.code() << " " << e.what();
    }
    t.reset();
    auto c2 = node(2);
    EXPECT_EQ(scalar(*c2, "SELECT COUNT(*) FROM groups"), "0");
    EXPECT_EQ(scalar(*c2, "SELECT xxx_id FROM xxx_serial WHERE xxx_table = 'GROUPS'"), "71");

    // Run again as a whole, the unit of work gets the next id.
    {
        ITransaction again(first);
        g.setGRP_ID("0");
        IRecordSet(first).SaveObject(g);
        again.commit();
    }
    EXPECT_EQ(g.GRP_ID(), "72");
    EXPECT_EQ(scalar(*c2, "SELECT GROUP_CONCAT(grp_id) FROM groups"), "72");
    EXPECT_EQ(scalar(*c2, "SELECT xxx_id FROM xxx_serial WHERE xxx_table = 'GROUPS'"), "72");
}
