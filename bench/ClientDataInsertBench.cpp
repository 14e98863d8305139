// Inserting OUTBOX rows through the client's data layer: one by one with SaveObject (one
// sequence transaction and one INSERT per row, as a composition did) against the block path
// (one id block, multi-row INSERTs in one transaction), side by side on the project's MariaDB.
// Then every row is read back through the hand-written statement API, as a grid fills.
//
//   bench_client_data_inserts [--rows N] [--single-rows N] [--socket PATH]
// --single-rows: rows of the one-by-one path when it should be shorter (default: --rows).
// The socket defaults to $QUORVEL_DB_SOCKET, else to the project's server (scripts/db socket).
// A scratch database is created for the run and dropped after it.

#include "client_data/IDatabase.h"
#include "client_data/IOUTBOX.h"
#include "client_data/IRecordSet.h"

#include "BenchDatabase.h"
#include "db/Connection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace quorvel;

namespace {

void fill(IOUTBOX &o, long i)
{
    o.setMSG_TEXT(
        "Bonjour, votre rendez-vous est confirmé pour demain à 10h. Réf " + std::to_string(i));
    o.setMSG_DATETIME("13/12/2026 10:15");
    o.setMSG_ETAT("1");
    o.setMSG_CTC_ID(std::to_string(i % 5000 + 1));
    o.setMSG_CMP_ID("1");
    o.setMSG_NUM_TEL("+2169" + std::to_string(1000000 + i));
    o.setMSG_UNICODE("0");
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char **argv)
{
    long rows = 100000;
    long singleRows = -1;
    db::ConnectionParams params;
    params.socket.clear();
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--rows")
            rows = std::stol(argv[i + 1]);
        else if (a == "--single-rows")
            singleRows = std::stol(argv[i + 1]);
        else if (a == "--socket")
            params.socket = argv[i + 1];
    }
    if (singleRows < 0)
        singleRows = rows;

    try {
        BenchDatabase scratch("quorvel_bench", params.socket);
        db::Connection admin(scratch.params());
        admin.connect();
        IDatabase database(scratch.params());

        auto start = std::chrono::steady_clock::now();
        IOUTBOX one;
        for (long i = 0; i < singleRows; ++i) {
            one.Clear();
            fill(one, i);
            IRecordSet rs; // one record set per statement, as the client does
            rs.SaveObject(one);
        }
        const double single = seconds(start);

        std::vector<IOUTBOX> objects(static_cast<std::size_t>(rows));
        std::vector<IObject *> pointers;
        pointers.reserve(objects.size());
        for (long i = 0; i < rows; ++i) {
            fill(objects[static_cast<std::size_t>(i)], rows + i);
            pointers.push_back(&objects[static_cast<std::size_t>(i)]);
        }
        start = std::chrono::steady_clock::now();
        IRecordSet rs;
        rs.insertObjects(pointers);
        const double block = seconds(start);

        // Reading everything back as a list window fills its grid: every field as text.
        start = std::chrono::steady_clock::now();
        long read = 0;
        std::size_t bytes = 0;
        {
            IRecordSet all;
            all.setSql("select * from outbox order by msg_id");
            all.open();
            const int fields = all.fieldCount();
            for (; !all.eof(); all.next(), ++read)
                for (int f = 0; f < fields; ++f)
                    bytes += all.fieldAsString(f).size();
        }
        const double reading = seconds(start);

        db::Result r = admin.query("select count(*), count(distinct msg_id), "
                                   "(select xxx_id from xxx_serial where xxx_table = 'OUTBOX') "
                                   "from outbox");
        r.next();
        const double singleRate = singleRows / single;
        const double blockRate = rows / block;
        std::printf("one by one (SaveObject)  %8.2f s  %10.0f rows/s  (%ld rows)\n", single,
            singleRate, singleRows);
        std::printf("block (insertObjects)    %8.2f s  %10.0f rows/s  (%ld rows)\n", block,
            blockRate, rows);
        std::printf("block / one by one       %8.1f x\n", blockRate / singleRate);
        std::printf("read back (open/next)    %8.2f s  %10.0f rows/s  (%ld rows, %zu bytes)\n",
            reading, read / reading, read, bytes);
        // The table rows of make bench (bench/README.md).
        std::printf("BENCH | OUTBOX rows inserted, block path (insertObjects) | %.0f rows/s | >= "
                    "50000 rows/s | one by one (SaveObject): %.0f rows/s\n",
            blockRate, singleRate);
        std::printf("BENCH | block path against one by one | %.1f x | >= 20 x | one by one = 1 x\n",
            blockRate / singleRate);
        std::printf("check: %s rows, %s distinct ids, sequence at %s\n", r.text(0).c_str(),
            r.text(1).c_str(), r.text(2).c_str());
        return r.text(0) == std::to_string(singleRows + rows) && r.text(1) == r.text(0) ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_client_data_inserts: %s\n", e.what());
        return 1;
    }
}
