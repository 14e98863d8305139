#pragma once

#include "db/ConnectionParams.h"

#include <string>

// A three-node MariaDB Galera Cluster of a test's own (scripts/galera): its own folder under
// the test folder and its own ports, so that it meets no other; stopped and removed when the
// object goes. Tests that need one skip where galera-4 is not installed (available()).
class GaleraCluster
{
public:
    GaleraCluster();
    ~GaleraCluster();
    GaleraCluster(const GaleraCluster &) = delete;
    GaleraCluster &operator=(const GaleraCluster &) = delete;

    static bool available();
    // scripts/galera <args> ("start", "kill 2", ...); its output goes to output(). The exit
    // status of the script.
    int run(const std::string &args);
    std::string output() const;
    int port(int node) const;
    // The node first, then the others: a HostName / Host list for a client of that node.
    std::string hostsFrom(int node) const;
    // One node alone (user root, database basesms).
    db::ConnectionParams params(int node) const;

private:
    std::string m_dir;
    int m_sqlBase;
    int m_gcommBase;
};
