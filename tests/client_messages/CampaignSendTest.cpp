// A campaign composed in the window goes through the real gateway and the modem simulator:
// every message reaches the modem and the history as sent, and the campaign list then shows
// the campaign finished.
#include "TFListCampgne.h"
#include "TFSMSCompose.h"

#include "ContactsTestSupport.h"
#include "GatewayHarness.h"
#include "IAdvGrid.h"
#include "ICLComboBox.h"
#include "UiTestMain.h"

#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

using quorvel::TFListCampgne;
using quorvel::TFSMSCompose;

class CampaignSendTest : public QObject
{
    Q_OBJECT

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
};

QUORVEL_UI_TEST_MAIN(CampaignSendTest)
#include "CampaignSendTest.moc"
