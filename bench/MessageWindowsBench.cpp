// The outbox and history windows listing N messages from the project's MariaDB: a whole
// refresh as the refresh button runs it (statement, fill, detail of the first row, count in
// the status bar) up to the first painted screen. The outbox holds N rows due or being tried;
// the history holds N rows of its own (sent and abandoned) plus the failed rows left in the
// outbox (N/100), which it lists too. Prints each run and the best and median times.
//
//   bench_client_messages [--rows N] [--runs N] [--socket PATH]
// The socket defaults to $QUORVEL_DB_SOCKET, else to the project's server (scripts/db socket).
// A scratch database is created for the run and dropped after it. Without a display the
// windows are painted on Qt's offscreen platform.

#include "client_common/LanguageTable.h"
#include "client_messages/TFListOutbox.h"
#include "client_messages/TFListSentItem.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IApplication.h"
#include "client_ui/StatusText.h"

#include "client_data/IDatabase.h"

#include "BenchDatabase.h"
#include "db/Connection.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace quorvel;

namespace {

constexpr long Contacts = 20000;
constexpr int Campaigns = 5;

void insertBlocks(db::Connection &conn, const std::string &head, long first, long last,
    const std::function<std::string(long)> &row)
{
    for (long from = first; from <= last; from += 1000) {
        std::string sql = head;
        for (long i = from; i < from + 1000 && i <= last; ++i) {
            if (i != from)
                sql += ',';
            sql += row(i);
        }
        conn.execute(sql);
    }
}

std::string messageRow(long id, int state, bool sent)
{
    const long contact = id % (Contacts + 1000); // some numbers typed, without a contact
    return "(" + std::to_string(id) + ",'Bonjour, votre commande n° " + std::to_string(id)
        + " est prête.','2024-03-04 09:00:00'," + std::to_string(state) + ","
        + std::to_string(contact > Contacts ? 0 : contact) + ","
        + std::to_string(1 + id % Campaigns) + ",'2162" + std::to_string(1000000 + id) + "',"
        + (sent ? "'2024-03-04 09:05:00'" : "NULL") + ",0)";
}

void prepare(db::Connection &conn, long rows)
{
    conn.begin();
    insertBlocks(conn,
        "insert into contact (ctc_id, ctc_nom, ctc_prenom, ctc_tel, ctc_obsolete) values ", 1,
        Contacts, [](long i) {
            return "(" + std::to_string(i) + ",'Nom" + std::to_string(i) + "','Prénom"
                + std::to_string(i % 977) + "','2" + std::to_string(1000000 + i) + "',0)";
        });
    insertBlocks(
        conn, "insert into compaign (cmp_id, cmp_nom, cmp_etat) values ", 1, Campaigns, [](long i) {
            return "(" + std::to_string(i) + ",'Campagne " + std::to_string(i) + "',1)";
        });
    const std::string columns = " (msg_id, msg_text, msg_datetime, msg_etat, msg_ctc_id, "
                                "msg_cmp_id, msg_num_tel, msg_date_envoi, msg_unicode) values ";
    // The outbox: N rows due (1) or being tried (10..14), then N/100 failed for good (15).
    insertBlocks(conn, "insert into outbox" + columns, 1, rows,
        [](long i) { return messageRow(i, i % 7 == 0 ? 10 + int(i % 5) : 1, false); });
    insertBlocks(conn, "insert into outbox" + columns, rows + 1, rows + rows / 100,
        [](long i) { return messageRow(i, 15, false); });
    // The history: N rows sent (2) or abandoned (3), with other ids.
    insertBlocks(conn, "insert into messages" + columns, 2 * rows + 1, 3 * rows,
        [](long i) { return messageRow(i, i % 20 == 0 ? 3 : 2, i % 20 != 0); });
    conn.commit();
}

// Best and median of the runs of one window's refresh.
template <typename Window> bool measure(const char *name, long expected, int runs)
{
    std::unique_ptr<Window> window(IForm::create<Window>());
    window->resize(1280, 800);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    std::vector<double> times;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        window->mEncoursClick();
        window->repaint(); // the first screen of rows, painted now
        QCoreApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        times.push_back(ms);
        std::printf("%s run %d: %d rows listed and shown in %.1f ms (status bar \"%s\")\n", name,
            run + 1, window->gmessages()->RowCount() - 1, ms, qPrintable(StatusText()));
        if (window->gmessages()->RowCount() - 1 != expected) {
            std::fprintf(stderr, "%s: wrong row count, %ld expected\n", name, expected);
            ok = false;
        }
    }
    // The same statement into a bare grid: what the window adds to the grid's own fill.
    IAdvGrid grid;
    grid.setColumnHeaders(QStringList(window->gmessages()->ColCount(), QStringLiteral("c")));
    grid.resize(1280, 800);
    grid.show();
    QElapsedTimer timer;
    timer.start();
    grid.setSqlString({ window->lastSql() });
    grid.SetDatabase(QStringLiteral("dbquorvel"));
    grid.Fill();
    grid.ReleaseQuery();
    grid.viewport()->repaint();
    std::printf(
        "%s statement into a bare grid: %.1f ms\n", name, double(timer.nsecsElapsed()) / 1e6);
    std::sort(times.begin(), times.end());
    std::printf("%s, %ld rows: best %.1f ms, median %.1f ms (target at most 1000 ms)\n", name,
        expected, times.front(), times[times.size() / 2]);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    long rows = 100000;
    int runs = 5;
    std::string socket;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--rows")
            rows = std::atol(argv[i + 1]);
        else if (arg == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (arg == "--socket")
            socket = argv[i + 1];
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")
        && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    IApplication app(argc, argv);

    std::unique_ptr<BenchDatabase> scratch;
    try {
        scratch = std::make_unique<BenchDatabase>("bench_messages", socket);
        db::Connection admin(scratch->params());
        admin.connect();
        prepare(admin, rows);
    } catch (const std::exception &e) {
        std::fprintf(stderr,
            "cannot prepare the database: %s\n(start the server with scripts/db start)\n",
            e.what());
        return 1;
    }
    LanguageTable::apply(LanguageTable::French);
    bool ok = true;
    {
        IDatabase database(scratch->params());
        ok = measure<quorvel::TFListOutbox>("outbox", rows, runs) && ok;
        ok = measure<quorvel::TFListSentItem>("history", rows + rows / 100, runs) && ok;
    }
    return ok ? 0 : 1;
}
