// A campaign composed in the window goes through the real gateway and the modem simulator:
// every message reaches the modem and the history as sent, and the campaign list then shows
// the campaign finished. The windows follow the run: the history lists what went and its
// delivery report, the inbox what came in, and a campaign suspended in the campaign list
// waits until it is resumed.
#include "client_messages/TFListCampgne.h"
#include "client_messages/TFListInbox.h"
#include "client_messages/TFListSentItem.h"
#include "client_messages/TFSMSCompose.h"

#include "ContactsTestSupport.h"
#include "GatewayHarness.h"
#include "UiTestMain.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/ICLComboBox.h"

#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

using namespace quorvel;

using quorvel::TFListCampgne;
using quorvel::TFListInbox;
using quorvel::TFListSentItem;
using quorvel::TFSMSCompose;

class CampaignSendTest : public QObject
{
    Q_OBJECT

    // Composes and saves a campaign to the typed numbers and the checked group.
    static void compose(const QString &numbers, const QString &group, const QString &text)
    {
        std::unique_ptr<TFSMSCompose> w(IForm::create<TFSMSCompose>());
        w->findChild<QLineEdit *>("src_num")->setText(numbers);
        if (!group.isEmpty())
            w->srcGroupes()->CheckId(group);
        w->findChild<QPlainTextEdit *>("Corps_message")->setPlainText(text);
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->findChild<QToolButton *>("btn7")->click();
    }
    static int campaignRow(const TFListCampgne &w, const QString &id)
    {
        for (int r = 1; r < w.gcampgne()->RowCount(); ++r)
            if (w.campaignIdOfRow(r) == id)
                return r;
        return -1;
    }
    // "<state>|<sent>|<progress>" of a campaign's row in the campaign list.
    static QString campaignLine(const TFListCampgne &w, const QString &id)
    {
        const int row = campaignRow(w, id);
        if (row < 0)
            return QStringLiteral("missing");
        IAdvGrid *g = w.gcampgne();
        const int progress = g->gridModel()
                                 ->data(g->gridModel()->index(row - 1, TFListCampgne::ColProgress),
                                     IAdvGridModel::ProgressRole)
                                 .toInt();
        return g->Cells(TFListCampgne::ColState, row) + QLatin1Char('|')
            + g->Cells(TFListCampgne::ColSent, row) + QLatin1Char('|') + QString::number(progress);
    }
    // "<number>|<state>" of every row of the history window, sorted.
    static QStringList historyRows(const TFListSentItem &w)
    {
        QStringList rows;
        IAdvGrid *g = w.gmessages();
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cells(TFListSentItem::ColMessageId, r).isEmpty())
                rows << g->Cells(TFListSentItem::ColPhone, r) + QLatin1Char('|')
                        + g->Cells(TFListSentItem::ColState, r);
        rows.sort();
        return rows;
    }
    // "<number>|<text>" of every row of the inbox window, sorted.
    static QStringList inboxRows(const TFListInbox &w)
    {
        QStringList rows;
        IAdvGrid *g = w.gmessages();
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cells(TFListInbox::ColMessageId, r).isEmpty())
                rows << g->Cells(TFListInbox::ColPhone, r) + QLatin1Char('|')
                        + g->Cells(TFListInbox::ColText, r);
        rows.sort();
        return rows;
    }
    // The window's "Rafraîchir" button.
    static void refresh(QWidget *w) { w->findChild<QToolButton *>("RefreshBtn")->click(); }
    static QString countOf(ContactsDb &db, const std::string &sql)
    {
        return db.column(sql).value(0);
    }

private slots:
    void composedCampaignIsSentAndFinishes()
    {
        Dialogs::reset();
        ContactsDb db;
        db.exec("insert into `groups` (grp_id, grp_nom, grp_obsolete) values (1, 'Clients', 0)");
        db.exec("insert into contact (ctc_id, ctc_nom, ctc_tel, ctc_obsolete, ctc_groups_id, "
                "ctc_operateur_id) values (1, 'Ali', '611000001', 0, '1', 2), "
                "(2, 'Badr', '98000002', 0, '1', NULL)");

        gwtest::TempHome home;
        gwtest::ModemSim sim(home.path(), { "--no-reports" });
        gwtest::writeFile(home.file("Config.ini"),
            gwtest::configIni(db.test().params(), { { "SERVICE/GatewayName", "gw-campaign" } }));
        gwtest::Gateway gateway(home.path());
        gateway.start();
        QVERIFY2(gateway.waitForLog("GSM MODEM supports SMS"), gateway.log().c_str());

        std::unique_ptr<TFSMSCompose> compose(IForm::create<TFSMSCompose>());
        compose->findChild<QLineEdit *>("src_num")->setText(QStringLiteral(" +21650000003 "));
        compose->srcGroupes()->CheckId("1");
        compose->findChild<QPlainTextEdit *>("Corps_message")
            ->setPlainText(QStringLiteral("Soldes -50 % dès demain"));
        Dialogs::queueAnswer(QMessageBox::Yes);
        compose->findChild<QToolButton *>("btn7")->click();
        QCOMPARE(Dialogs::requests().size(), 1);
        QCOMPARE(db.column("select count(*) from outbox where msg_cmp_id = 1").value(0),
            QStringLiteral("3"));

        QVERIFY2(gwtest::waitUntil([&] {
            return db.column("select count(*) from messages where msg_etat = 2 and msg_cmp_id = 1")
                       .value(0)
                == QLatin1String("3");
        }),
            gateway.log().c_str());
        QCOMPARE(db.column("select msg_num_tel from messages order by msg_num_tel"),
            (QStringList { "+21650000003", "+21698000002", "+33611000001" }));
        QCOMPARE(db.column("select count(*) from outbox").value(0), QStringLiteral("0"));

        // What the modem took: three messages with the text as composed.
        QStringList sent;
        for (const gwtest::RecordEntry &e : sim.record()) {
            if (!e.accepted)
                continue;
            std::unique_ptr<modem::TBFSMS> sms = modem::DecodePDU(e.pdu, 0, 2);
            QVERIFY(sms);
            QCOMPARE(QString::fromStdString(sms->Text), QStringLiteral("Soldes -50 % dès demain"));
            sent << QString::fromStdString(sms->Number);
        }
        std::sort(sent.begin(), sent.end());
        QCOMPARE(sent, (QStringList { "+21650000003", "+21698000002", "+33611000001" }));

        std::unique_ptr<TFListCampgne> list(IForm::create<TFListCampgne>());
        list->pgCommandesChange();
        IAdvGrid *g = list->gcampgne();
        QCOMPARE(list->campaignIdOfRow(1), QStringLiteral("1"));
        QCOMPARE(g->Cells(TFListCampgne::ColState, 1), QStringLiteral("Finie"));
        QCOMPARE(g->Cells(TFListCampgne::ColSent, 1), QStringLiteral("3"));
        QCOMPARE(g->gridModel()
                     ->data(g->gridModel()->index(0, TFListCampgne::ColProgress),
                         IAdvGridModel::ProgressRole)
                     .toInt(),
            100);
        QCOMPARE(gateway.stop(), 0);
    }

    // The same run seen through the windows, with delivery reports on: the history window
    // lists the sends "Envoyé" and shows a report on its row, the campaign list shows the
    // campaign finished, the inbox window shows a received message once refreshed, and a
    // campaign suspended before the gateway could reach it goes only once resumed.
    void windowsFollowTheGateway()
    {
        Dialogs::reset();
        ContactsDb db;
        db.exec("insert into `groups` (grp_id, grp_nom, grp_obsolete) values (1, 'Clients', 0)");
        db.exec("insert into contact (ctc_id, ctc_nom, ctc_tel, ctc_obsolete, ctc_groups_id, "
                "ctc_operateur_id) values (1, 'Ali', '611000001', 0, '1', 2), "
                "(2, 'Badr', '98000002', 0, '1', NULL)");

        gwtest::TempHome home;
        gwtest::ModemSim sim(home.path(), { "--report-delay-ms", "200" });
        gwtest::writeFile(home.file("Config.ini"),
            gwtest::configIni(db.test().params(), { { "SERVICE/GatewayName", "gw-windows" } }));
        gwtest::Gateway gateway(home.path());

        // Campaign 1 is suspended in the list before any gateway runs, so none can take it
        // first; campaign 2, composed after it, is the one that goes.
        compose(QStringLiteral("+21650000009"), {}, QStringLiteral("Attendez"));
        std::unique_ptr<TFListCampgne> campaigns(IForm::create<TFListCampgne>());
        campaigns->pgCommandesChange();
        campaigns->gcampgne()->SetRow(campaignRow(*campaigns, QStringLiteral("1")));
        campaigns->gcampgneClick();
        campaigns->btnsupendreClick();
        QCOMPARE(
            countOf(db, "select cmp_etat from compaign where cmp_id = 1"), QStringLiteral("4"));

        compose(QStringLiteral("+21650000003, +21650000004"), QStringLiteral("1"),
            QStringLiteral("Soldes -50 % dès demain"));
        QCOMPARE(
            countOf(db, "select count(*) from outbox where msg_cmp_id = 2"), QStringLiteral("4"));

        gateway.start();
        QVERIFY2(gateway.waitForLog("GSM MODEM supports SMS"), gateway.log().c_str());
        QVERIFY2(gwtest::waitUntil([&] {
            return countOf(db, "select count(*) from messages where msg_etat = 2") == "4";
        }),
            gateway.log().c_str());

        // Passes go on with campaign 1 still due apart from its suspension: it stays put.
        QVERIFY(gateway.waitForMore("]DEBUG>UNREAD SMS Number : 0", 3));
        QCOMPARE(
            countOf(db, "select msg_etat from outbox where msg_cmp_id = 1"), QStringLiteral("4"));
        for (const gwtest::RecordEntry &e : sim.record())
            QVERIFY2(e.line.find("+21650000009") == std::string::npos, e.line.c_str());

        std::unique_ptr<TFListSentItem> history(IForm::create<TFListSentItem>());
        history->pgCommandesChange();
        refresh(history.get());
        QCOMPARE(historyRows(*history),
            (QStringList { "+21650000003|Envoyé", "+21650000004|Envoyé", "+21698000002|Envoyé",
                "+33611000001|Envoyé" }));
        refresh(campaigns.get());
        QCOMPARE(campaignLine(*campaigns, QStringLiteral("2")), QStringLiteral("Finie|4|100"));
        QCOMPARE(campaignLine(*campaigns, QStringLiteral("1")), QStringLiteral("Suspendue|0|0"));

        // The report of the send to +21650000003 shows on its history row.
        const QString reported
            = countOf(db, "select msg_id from messages where msg_num_tel = '+21650000003'");
        QVERIFY2(gwtest::waitUntil([&] {
            return countOf(db,
                       "select dlv_delivered from delivery where dlv_msg_id = "
                           + reported.toStdString())
                == "1";
        }),
            gateway.log().c_str());
        refresh(history.get());
        int row = -1;
        for (int r = 1; r < history->gmessages()->RowCount(); ++r)
            if (history->gmessages()->Cells(TFListSentItem::ColMessageId, r) == reported)
                row = r;
        QVERIFY(row > 0);
        history->gmessages()->SetRow(row);
        history->gmessagesClick();
        QVERIFY2(history->findChild<QLineEdit *>("rapport")->text().startsWith("Délivré "),
            qPrintable(history->findChild<QLineEdit *>("rapport")->text()));

        // Resumed, campaign 1 goes and finishes.
        campaigns->gcampgne()->SetRow(campaignRow(*campaigns, QStringLiteral("1")));
        campaigns->gcampgneClick();
        campaigns->btnreprendreClick();
        QVERIFY2(gwtest::waitUntil([&] {
            return countOf(db, "select msg_etat from messages where msg_cmp_id = 1") == "2";
        }),
            gateway.log().c_str());
        refresh(campaigns.get());
        QCOMPARE(campaignLine(*campaigns, QStringLiteral("1")), QStringLiteral("Finie|1|100"));

        // A message the modem receives shows in the inbox window once refreshed.
        std::unique_ptr<TFListInbox> inbox(IForm::create<TFListInbox>());
        inbox->pgCommandesChange();
        QCOMPARE(inboxRows(*inbox), QStringList {});
        QVERIFY(sim.control("{\"cmd\":\"receive\",\"from\":\"+21698123456\","
                            "\"text\":\"Oui, je viens\"}")
                    .find("\"ok\":true")
            != std::string::npos);
        QVERIFY2(
            gwtest::waitUntil([&] { return countOf(db, "select count(*) from inbox") == "1"; }),
            gateway.log().c_str());
        refresh(inbox.get());
        QCOMPARE(inboxRows(*inbox), QStringList { "+21698123456|Oui, je viens" });
        QCOMPARE(gateway.stop(), 0);
    }
};

QUORVEL_UI_TEST_MAIN(CampaignSendTest)
#include "CampaignSendTest.moc"
