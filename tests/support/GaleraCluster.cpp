/*
 * Runs the scripts/galera helper for one cluster per test process. The constructor fixes a folder
 * and two port bases from the process id, run() hands them to every script call through the
 * environment and appends the script's output to one log that output() reads back, and the
 * destructor stops the cluster and deletes the folder.
 */
#include "GaleraCluster.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// With pid 12345, pid % 1000 is 345, so the SQL ports start at 22035 and the gcomm base is 28105;
// three SQL ports per id keep neighbouring ids apart.
GaleraCluster::GaleraCluster()
    : m_dir(std::string(QUORVEL_TEST_TMP) + "/galera-" + std::to_string(getpid()))
    , m_sqlBase(21000 + static_cast<int>(getpid() % 1000) * 3)
    , m_gcommBase(25000 + static_cast<int>(getpid() % 1000) * 9)
{ }

GaleraCluster::~GaleraCluster()
{
    run("stop");
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

bool GaleraCluster::available()
{
    return fs::exists("/usr/lib/galera/libgalera_smm.so")
        || fs::exists("/usr/lib/libgalera_smm.so");
}

int GaleraCluster::run(const std::string &args)
{
    fs::create_directories(m_dir);
    // Every call appends to the same galera.out, so output() shows the whole history of this
    // cluster's calls.
    const std::string cmd = "env QUORVEL_GALERA_DIR='" + m_dir + "' QUORVEL_GALERA_PORT="
        + std::to_string(m_sqlBase) + " QUORVEL_GALERA_GCOMM=" + std::to_string(m_gcommBase)
        + " QUORVEL_DB_NAME=basesms '" QUORVEL_SOURCE_DIR "/scripts/galera' " + args + " >>'"
        + m_dir + "/galera.out' 2>&1";
    // Returns std::system's raw status as it is.
    return std::system(cmd.c_str());
}

std::string GaleraCluster::output() const
{
    std::ifstream in(m_dir + "/galera.out");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int GaleraCluster::port(int node) const
{
    return m_sqlBase + node - 1;
}

std::string GaleraCluster::hostsFrom(int node) const
{
    std::string list;
    for (int i = 0; i < 3; ++i) {
        const int n = (node - 1 + i) % 3 + 1;
        list += (list.empty() ? "" : ",") + std::string("127.0.0.1:") + std::to_string(port(n));
    }
    return list;
}

db::ConnectionParams GaleraCluster::params(int node) const
{
    db::ConnectionParams p;
    p.host = "127.0.0.1";
    p.port = static_cast<unsigned>(port(node));
    p.user = "root";
    p.database = "basesms";
    return p;
}
