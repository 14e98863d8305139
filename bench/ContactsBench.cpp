// The contact windows at the sizes operators have, on the project's MariaDB (Google Benchmark,
// one timed pass each, real time):
//   ContactListRefresh  the contact list over N contacts: statement, grid fill, first paint
//                       (target 1 s for 100,000);
//   ImportXlsx          a workbook of N rows x 8 columns imported end to end through the import
//                       window: read, normalise, insert in blocks (target 10 s for 100,000);
//   ExportXlsx          the contact list's N rows exported to .xlsx (target 5 s);
//   SaveObjectOneByOne  the same rows saved one by one with SaveObject (the block path must be
//                       at least 20 times faster), over --single-rows of them when given.
//
//   bench_contacts [--rows N] [--single-rows N] [--socket PATH] [benchmark flags]
// The socket defaults to $QUORVEL_DB_SOCKET, else to the project's server (scripts/db socket).
// A scratch database is created for the run and dropped after it.

#include "WorkbookFixtures.h"
#include "client_common/LanguageTable.h"
#include "client_contacts/TFListContact.h"
#include "client_contacts/TFMListImportContact.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IFileEdit.h"
#include "client_ui/IListBox.h"
#include "dialogs/Dialogs.h"
#include "workbook/WorkbookReader.h"

#include "client_data/IDatabase.h"
#include "client_data/IRecordSet.h"

#include "BenchDatabase.h"
#include "db/Connection.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace quorvel;

namespace {

long g_rows = 100000;
long g_singleRows = -1;
std::unique_ptr<BenchDatabase> g_scratch;
std::unique_ptr<IDatabase> g_client;
QString g_workbook;
QString g_export;
double g_importSeconds = 0;
double g_singleSeconds = 0;
long g_singleDone = 0;

const QStringList kFields = { "ctc_nom", "ctc_prenom", "ctc_date_naissance", "ctc_adr1", "ctc_cp",
    "ctc_ville", "ctc_tel", "ctc_email" };

QList<QStringList> workbookRows(long rows)
{
    const char *towns[] = { "Tunis", "Sfax", "Sousse", "Bizerte", "Gabès", "Nabeul" };
    QList<QStringList> out;
    out.reserve(rows);
    for (long i = 0; i < rows; ++i) {
        out << QStringList { QStringLiteral("Nom%1").arg(i),
            QStringLiteral("Prénom%1").arg(i % 977),
            QStringLiteral("%1/%2/19%3")
                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(50 + i % 50),
            QStringLiteral("%1 rue de la République").arg(i % 200),
            QStringLiteral("C%1").arg(1000 + i % 9000), QString::fromUtf8(towns[i % 6]),
            QStringLiteral("+216 9%1").arg(1000000 + i), QStringLiteral("n%1@exemple.tn").arg(i) };
    }
    return out;
}

void emptyContacts()
{
    IRecordSet rs;
    rs.setSql("delete from contact");
    rs.execSql();
    rs.setSql("update xxx_serial set xxx_id = 0 where xxx_table = 'CONTACT'");
    rs.execSql();
}

long contactCount()
{
    IRecordSet rs;
    rs.setSql("select count(*) from contact");
    rs.open();
    return long(rs.fieldAsInteger(0));
}

void ImportXlsx(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyContacts();
        std::unique_ptr<quorvel::TFMListImportContact> w(
            IForm::create<quorvel::TFMListImportContact>());
        for (const QString &f : kFields) {
            w->columns()->setCurrentRow(int(w->columns()->IdItems().indexOf(f)));
            w->AjouterColonne();
        }
        w->sfile()->SetFileName(g_workbook);
        Dialogs::reset();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        w->btnNouveauClick();
        const auto loaded = std::chrono::steady_clock::now();
        w->btnvaliderClick();
        const auto end = std::chrono::steady_clock::now();
        g_importSeconds = std::chrono::duration<double>(end - start).count();
        state.PauseTiming();
        // Where the time goes: reading the workbook into the preview grid, then saving.
        state.counters["load_s"] = std::chrono::duration<double>(loaded - start).count();
        state.counters["save_s"] = std::chrono::duration<double>(end - loaded).count();
        if (w->lastSaved() != g_rows || contactCount() != g_rows)
            state.SkipWithError("not every row was imported");
        state.counters["rows"] = double(w->lastSaved());
        state.counters["rows/s"] = double(w->lastSaved()) / g_importSeconds;
        state.ResumeTiming();
    }
}

void ContactListRefresh(benchmark::State &state)
{
    std::unique_ptr<quorvel::TFListContact> w(IForm::create<quorvel::TFListContact>());
    w->resize(1280, 800);
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
    for (auto _ : state) {
        w->pgCommandesChange();
        w->grid()->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    if (w->recordCount() != g_rows)
        state.SkipWithError("the list does not show every contact");
    state.counters["rows"] = double(w->recordCount());
}

void ExportXlsx(benchmark::State &state)
{
    std::unique_ptr<quorvel::TFListContact> w(IForm::create<quorvel::TFListContact>());
    w->pgCommandesChange();
    for (auto _ : state) {
        Dialogs::reset();
        Dialogs::queueFileName(g_export);
        w->exportGrid(QStringLiteral("Contacts_"));
    }
    state.counters["rows"] = double(w->recordCount());
    state.counters["MB"] = double(QFileInfo(g_export).size()) / 1e6;
}

void SaveObjectOneByOne(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyContacts();
        // The same rows as the import, read and normalised outside the timing: only the saving
        // is measured, which favours this path.
        const WorkbookSheet sheet = WorkbookReader::read(g_workbook);
        const long rows = std::min<long>(g_singleRows, sheet.rowCount());
        std::vector<ICONTACT> contacts(static_cast<std::size_t>(rows));
        const int columns[] = { 2, 3, 4, 5, 7, 8, 9, 10 };
        for (long r = 0; r < rows; ++r) {
            ICONTACT &c = contacts[std::size_t(r)];
            c.setCTC_OBSOLETE("0");
            for (int k = 0; k < 8; ++k) {
                QString text = sheet.cell(int(r), k);
                if (columns[k] == 9)
                    text = quorvel::TFMListImportContact::Numerovalide(text, 8);
                c.SetValue(columns[k], text.toStdString());
            }
            c.setCTC_GROUPS_ID("1");
            c.setCTC_OPERATEUR_ID("1");
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (ICONTACT &c : contacts) {
            IRecordSet rs;
            rs.SaveObject(c);
        }
        g_singleSeconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_singleDone = rows;
        state.counters["rows"] = double(rows);
        state.counters["rows/s"] = double(rows) / g_singleSeconds;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")
        && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    std::string socket;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--rows")
            g_rows = std::atol(argv[i + 1]);
        else if (arg == "--single-rows")
            g_singleRows = std::atol(argv[i + 1]);
        else if (arg == "--socket")
            socket = argv[i + 1];
    }
    if (g_singleRows < 0)
        g_singleRows = g_rows;
    QApplication app(argc, argv);
    Dialogs::setTestMode(true);
    LanguageTable::apply(LanguageTable::French);

    QTemporaryDir dir;
    g_workbook = dir.filePath(QStringLiteral("contacts.xlsx"));
    g_export = dir.filePath(QStringLiteral("export.xlsx"));
    try {
        WorkbookFixtures::writeXlsx(g_workbook, workbookRows(g_rows));
        g_scratch = std::make_unique<BenchDatabase>("bench_contacts", socket);
        g_client = std::make_unique<IDatabase>(g_scratch->params());
        IRecordSet rs;
        rs.setSql("update indicatif set ind_def = if(ind_id = (select m from (select min(ind_id) "
                  "m from indicatif) t), 1, 0), ind_nbre_chif_tel = 8");
        rs.execSql();
    } catch (const std::exception &e) {
        std::fprintf(stderr,
            "cannot prepare the run: %s\n(start the server with scripts/db start)\n", e.what());
        return 1;
    }

    auto once = [](benchmark::internal::Benchmark *b) {
        b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    // In this order: the import fills the table the list and the export then show.
    once(benchmark::RegisterBenchmark("ImportXlsx", ImportXlsx));
    benchmark::RegisterBenchmark("ContactListRefresh", ContactListRefresh)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    once(benchmark::RegisterBenchmark("ExportXlsx", ExportXlsx));
    once(benchmark::RegisterBenchmark("SaveObjectOneByOne", SaveObjectOneByOne));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_importSeconds > 0 && g_singleSeconds > 0 && g_singleDone > 0) {
        const double singleForAll = g_singleSeconds / double(g_singleDone) * double(g_rows);
        std::printf("import of %ld rows: %.2f s end to end; one by one: %.2f s for %ld rows%s; "
                    "block path %.1f times faster (target at least 20)\n",
            g_rows, g_importSeconds, g_singleSeconds, g_singleDone,
            g_singleDone == g_rows ? "" : " (rate scaled to every row)",
            singleForAll / g_importSeconds);
    }
    g_client.reset();
    g_scratch.reset();
    return 0;
}
