// Queuing a campaign and refreshing the campaign list, on the project's MariaDB:
//  - the composer window sends one message to five groups of contacts (100,000 by default,
//    each contact with its country code), from the answer "Yes" to the committed rows;
//  - the same recipients queued one by one, each contact read with its country's prefix and
//    its row saved with its own sequence transaction (SaveObject), on a part of the contacts
//    (--single-rows) and compared per recipient;
//  - the campaign list refreshed over 1,000 campaigns (sent counts, finish, fill, bars).
//
//   bench_campaigns [--contacts N] [--single-rows N] [--campaigns N] [--runs N] [--socket PATH]
// The socket defaults to $QUORVEL_DB_SOCKET, else to the project's server (scripts/db socket).
// A scratch database is created for the run and dropped after it; the windows run on Qt's
// offscreen platform when there is no display.

#include "client_common/LanguageTable.h"
#include "client_messages/TFListCampgne.h"
#include "client_messages/TFSMSCompose.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IForm.h"
#include "dialogs/Dialogs.h"

#include "client_data/ICONTACT.h"
#include "client_data/IDatabase.h"
#include "client_data/IOUTBOX.h"
#include "client_data/IRecordSet.h"

#include "BenchDatabase.h"
#include "db/Connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace quorvel;

namespace {

// Contacts 1..n in groups 1..5 (one each, in turn), with countries 1..22 in turn.
void insertContacts(db::Connection &conn, long n)
{
    conn.execute("insert into `groups` (grp_id, grp_nom, grp_obsolete) values (1, 'G1', 0), "
                 "(2, 'G2', 0), (3, 'G3', 0), (4, 'G4', 0), (5, 'G5', 0)");
    conn.begin();
    for (long first = 1; first <= n; first += 1000) {
        std::string sql = "insert into contact (ctc_id, ctc_nom, ctc_tel, ctc_obsolete, "
                          "ctc_groups_id, ctc_operateur_id) values ";
        for (long i = first; i < first + 1000 && i <= n; ++i) {
            if (i != first)
                sql += ',';
            sql += "(" + std::to_string(i) + ",'Nom" + std::to_string(i) + "','6"
                + std::to_string(1000000 + i) + "',0,'" + std::to_string(i % 5 + 1) + "',"
                + std::to_string(i % 22 + 1) + ")";
        }
        conn.execute(sql);
    }
    conn.commit();
}

std::string scalar(db::Connection &conn, const std::string &sql)
{
    db::Result r = conn.query(sql);
    return r.next() ? r.text(0) : std::string();
}

// One recipient at a time: the contact loaded, its prefix read, its row saved with an id of
// its own sequence transaction.
void queueOneByOne(long contacts, const std::string &campaignId)
{
    ICONTACT contact;
    IOUTBOX row;
    for (long id = 1; id <= contacts; ++id) {
        contact.LoadById(id);
        IRecordSet prefix;
        prefix.setSql(
            "select ind_indicatif from indicatif where IND_ID = " + contact.CTC_OPERATEUR_ID());
        prefix.open();
        const std::string number
            = (prefix.eof() ? "+216" : prefix.fieldAsString(0)) + contact.CTC_TEL();
        row.Clear();
        row.setMSG_TEXT("Bonjour, nos soldes commencent demain.");
        row.setMSG_DATETIME("13/12/2026 10:15:00");
        row.setMSG_ETAT("1");
        row.setMSG_CTC_ID(contact.CTC_ID());
        row.setMSG_CMP_ID(campaignId);
        row.setMSG_NUM_TEL(number);
        row.setMSG_UNICODE("0");
        IRecordSet rs;
        rs.SaveObject(row);
    }
}

} // namespace

int main(int argc, char **argv)
{
    long contacts = 100000;
    long singleRows = 5000;
    long campaigns = 1000;
    int runs = 5;
    std::string socket;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--contacts")
            contacts = std::atol(argv[i + 1]);
        else if (arg == "--single-rows")
            singleRows = std::atol(argv[i + 1]);
        else if (arg == "--campaigns")
            campaigns = std::atol(argv[i + 1]);
        else if (arg == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (arg == "--socket")
            socket = argv[i + 1];
    }
    singleRows = std::min(singleRows, contacts);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")
        && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Dialogs::setTestMode(true);
    LanguageTable::apply(LanguageTable::French);

    std::unique_ptr<BenchDatabase> scratch;
    std::unique_ptr<db::Connection> admin;
    try {
        scratch = std::make_unique<BenchDatabase>("bench_campaign", socket);
        admin = std::make_unique<db::Connection>(scratch->params());
        admin->connect();
        insertContacts(*admin, contacts);
    } catch (const std::exception &e) {
        std::fprintf(stderr,
            "cannot prepare the database: %s\n(start the server with scripts/db start)\n",
            e.what());
        return 1;
    }

    int status = 0;
    try {
        IDatabase database(scratch->params());

        // The composer, to the five groups.
        double block = 0;
        {
            std::unique_ptr<quorvel::TFSMSCompose> w(IForm::create<quorvel::TFSMSCompose>());
            w->resize(900, 700);
            w->show();
            for (const char *g : { "1", "2", "3", "4", "5" })
                w->srcGroupes()->CheckId(QString::fromLatin1(g));
            w->findChild<QPlainTextEdit *>("Corps_message")
                ->setPlainText(QStringLiteral("Bonjour, nos soldes commencent demain."));
            QElapsedTimer read;
            read.start();
            const std::size_t recipients = w->recipients().size();
            std::printf("composer: %zu recipients read with their prefixes in %.3f s\n", recipients,
                double(read.nsecsElapsed()) / 1e9);
            Dialogs::queueAnswer(QMessageBox::Yes);
            QElapsedTimer timer;
            timer.start();
            IForm::guard([&] { w->btnNouveauClick(); });
            block = double(timer.nsecsElapsed()) / 1e9;
        }
        const std::string queued = scalar(*admin, "select count(*) from outbox");
        const std::string total = scalar(*admin, "select cmp_total_sms from compaign");
        std::printf("composer: %ld recipients in 5 groups queued in %.3f s (%s rows, campaign "
                    "total %s; target at most 2 s)\n",
            contacts, block, queued.c_str(), total.c_str());
        if (queued != std::to_string(contacts) || total != queued) {
            std::fprintf(stderr, "wrong number of rows\n");
            status = 1;
        }

        // One by one, on a part of the same contacts.
        QElapsedTimer timer;
        timer.start();
        queueOneByOne(singleRows, "2");
        const double single = double(timer.nsecsElapsed()) / 1e9;
        const double perBlock = block / double(contacts);
        const double perSingle = single / double(singleRows);
        std::printf("one by one: %ld recipients in %.3f s (%.3f ms each, %.1f s for %ld)\n",
            singleRows, single, perSingle * 1e3, perSingle * double(contacts), contacts);
        std::printf("composer per recipient %.4f ms: %.1fx faster than one by one (target at "
                    "least 40x)\n",
            perBlock * 1e3, perSingle / perBlock);

        // The campaign list over N campaigns, each with sent messages in the history.
        admin->execute("delete from outbox");
        admin->execute("delete from compaign");
        admin->begin();
        for (long first = 1; first <= campaigns; first += 500) {
            std::string sql = "insert into compaign (cmp_id, cmp_nom, cmp_msg_default, cmp_etat, "
                              "cmp_total_sms, cmp_sent_sms, cmp_date_deb) values ";
            for (long i = first; i < first + 500 && i <= campaigns; ++i)
                sql += std::string(i == first ? "" : ",") + "(" + std::to_string(i) + ",'Campagne "
                    + std::to_string(i) + "','Bonjour'," + std::to_string(i % 4 + 1)
                    + ",100,0,'2026-12-13 10:00:00')";
            admin->execute(sql);
        }
        admin->execute("insert into messages (msg_id, msg_etat, msg_cmp_id, msg_num_tel) "
                       "select ctc_id, 2, ctc_id % "
            + std::to_string(campaigns) + " + 1, ctc_tel from contact");
        admin->commit();
        {
            std::unique_ptr<quorvel::TFListCampgne> w(IForm::create<quorvel::TFListCampgne>());
            w->resize(1280, 800);
            w->show();
            std::vector<double> times;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer t;
                t.start();
                w->mEncoursClick();
                w->gcampgne()->viewport()->repaint();
                QCoreApplication::processEvents();
                times.push_back(double(t.nsecsElapsed()) / 1e6);
                std::printf("campaign list run %d: %d campaigns in %.1f ms\n", run + 1,
                    w->recordCount(), times.back());
                if (w->recordCount() != campaigns) {
                    std::fprintf(stderr, "wrong campaign count\n");
                    status = 1;
                }
            }
            std::sort(times.begin(), times.end());
            std::printf("campaign list refresh of %ld campaigns: best %.1f ms, median %.1f ms "
                        "(target at most 1000 ms)\n",
                campaigns, times.front(), times[times.size() / 2]);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 1;
    }
    if (!Dialogs::requests().isEmpty() && Dialogs::lastRequest().icon == QMessageBox::Critical) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(Dialogs::lastRequest().text));
        status = 1;
    }
    return status;
}
