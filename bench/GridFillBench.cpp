// Filling the list windows' grid (IAdvGrid) from the project's MariaDB: the contact list's
// nine-column statement over N contacts, from SetDatabase to the first painted screen, as a
// refresh does it. Prints each run and the best and median times.
//
//   bench_client_ui_grid [--rows N] [--runs N] [--socket PATH]
// The socket defaults to $QUORVEL_DB_SOCKET, else to the project's server (scripts/db socket).
// A scratch database is created for the run and dropped after it. Without a display the grid
// is painted on Qt's offscreen platform.

#include "client_ui/IAdvGrid.h"

#include "client_data/IDatabase.h"

#include "BenchDatabase.h"
#include "db/Connection.h"

#include <QApplication>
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

void insertContacts(db::Connection &conn, long rows)
{
    const char *towns[] = { "Tunis", "Sfax", "Sousse", "Bizerte", "Gabès", "Nabeul" };
    conn.begin();
    for (long first = 1; first <= rows; first += 1000) {
        std::string sql = "insert into contact (ctc_id, ctc_civilite, ctc_nom, ctc_prenom, "
                          "ctc_adr1, ctc_cp, ctc_ville, ctc_tel, ctc_obsolete, ctc_groups_id) "
                          "values ";
        for (long i = first; i < first + 1000 && i <= rows; ++i) {
            if (i != first)
                sql += ',';
            sql += "(" + std::to_string(i) + "," + std::to_string(i % 3) + ",'Nom"
                + std::to_string(i) + "','Prénom" + std::to_string(i % 977) + "','"
                + std::to_string(i % 200) + " rue de la République','"
                + std::to_string(1000 + i % 9000) + "','" + towns[i % 6] + "','2"
                + std::to_string(1000000 + i) + "',0,'1,3')";
        }
        conn.execute(sql);
    }
    conn.commit();
}

const char *ContactSql
    = "SELECT A.CTC_ID, A.CTC_TEL, CASE A.CTC_CIVILITE WHEN 0 THEN 'Mr' WHEN 1 THEN 'Mme' "
      "WHEN 2 THEN 'Mlle' ELSE '' END, A.CTC_NOM, A.CTC_PRENOM, A.CTC_ADR1, A.CTC_CP, "
      "A.CTC_VILLE, A.CTC_OBSOLETE  from CONTACT AS A LEFT JOIN OPERATORS AS B  ON "
      "A.CTC_OPERATEUR_ID = B.OPR_ID WHERE CTC_ID > 0 AND CTC_OBSOLETE = 0 ";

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
    QApplication app(argc, argv);

    std::unique_ptr<BenchDatabase> scratch;
    try {
        scratch = std::make_unique<BenchDatabase>("bench_grid", socket);
        db::Connection admin(scratch->params());
        admin.connect();
        insertContacts(admin, rows);
    } catch (const std::exception &e) {
        std::fprintf(stderr,
            "cannot prepare the database: %s\n(start the server with scripts/db start)\n",
            e.what());
        return 1;
    }
    db::ConnectionParams params = scratch->params();
    int status = 0;
    {
        IDatabase database(params);
        IAdvGrid grid;
        grid.setColumnHeaders({ "Id", "Téléphone", "Civilité", "Nom", "Prénom", "Adresse", "CP",
            "Ville", "obsolete" });
        grid.setColsHide(QStringLiteral("8"));
        grid.resize(1280, 800);
        grid.show();
        (void)QTest::qWaitForWindowExposed(&grid);

        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            grid.setSqlString({ QString::fromUtf8(ContactSql) });
            grid.SetDatabase(QStringLiteral("dbquorvel"));
            grid.Fill();
            grid.ReleaseQuery();
            const qint64 filled = timer.nsecsElapsed();
            grid.SetRow(1);
            grid.viewport()->repaint(); // the first screen of rows, painted now
            QCoreApplication::processEvents();
            const double total = double(timer.nsecsElapsed()) / 1e6;
            times.push_back(total);
            std::printf("run %d: %ld rows filled in %.1f ms, shown after %.1f ms (%d grid rows, "
                        "%.1f MB of cells)\n",
                run + 1, rows, double(filled) / 1e6, total, grid.RowCount(),
                double(grid.gridModel()->memoryUsed()) / 1e6);
            if (grid.RowCount() != rows + 1) {
                std::fprintf(stderr, "wrong row count\n");
                status = 1;
            }
        }
        // A header click on a text column and on the numeric id column.
        for (int column : { 3, 0 }) {
            QElapsedTimer timer;
            timer.start();
            grid.sortByColumn(column, Qt::DescendingOrder);
            grid.viewport()->repaint();
            std::printf(
                "header sort on column %d: %.1f ms\n", column, double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("fill + show of %ld rows x 9 columns: best %.1f ms, median %.1f ms (target "
                    "under 1000 ms)\n",
            rows, times.front(), times[times.size() / 2]);
        // The table row of make bench (bench/README.md).
        std::printf("BENCH | grid: %ld contacts x 9 columns filled and shown | %.1f ms | < 1000 "
                    "ms | median of %zu runs %.1f ms\n",
            rows, times.front(), times.size(), times[times.size() / 2]);
    }
    return status;
}
