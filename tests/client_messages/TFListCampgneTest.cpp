/*
 * Tests the campaign list window against a contacts database that init seeds with three campaigns
 * and their history and outbox rows. Each test opens the window and checks grid cells,
 * progress-role data, the enabled state buttons and what is left in the compaign, messages and
 * outbox tables. openOn loads the list with pgCommandesChange, makes one campaign's row current
 * and calls gcampgneClick before the tests press suspend, resume, abandon or requeue. The progress
 * colours come from ClientGlobals, set once in initTestCase.
 */
#include "client_messages/TFListCampgne.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_common/ClientGlobals.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IComboBox.h"
#include "client_ui/StatusText.h"

#include <QToolButton>

using namespace quorvel;

using quorvel::TFListCampgne;

class TFListCampgneTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;

    QString scalar(const std::string &sql) { return m_db->column(sql).value(0); }

    // Grid rows start at 1 here, and the result is -1 when the campaign is not listed.
    static int rowOf(const TFListCampgne *w, const QString &id)
    {
        for (int r = 1; r < w->gcampgne()->RowCount(); ++r)
            if (w->campaignIdOfRow(r) == id)
                return r;
        return -1;
    }
    // Takes a grid row and reads the progress column at model row row - 1, so grid row 1 is model
    // row 0.
    static QVariant cellRole(const TFListCampgne *w, int row, int role)
    {
        IAdvGridModel *m = w->gcampgne()->gridModel();
        return m->data(m->index(row - 1, TFListCampgne::ColProgress), role);
    }
    // "suspend|resume|abandon" enabled flags of the state buttons.
    static QString buttons(TFListCampgne *w)
    {
        QString s;
        // The order is fixed: campaign 3, freshly loaded, reads "101", with suspend and abandon on
        // and resume off.
        for (const char *name : { "btnsupendre", "btnreprendre", "btnabondonner" })
            s += w->findChild<QToolButton *>(QLatin1String(name))->isEnabled() ? '1' : '0';
        return s;
    }
    // Loads the list, makes the campaign's row current and clicks it, so the window then acts on
    // that campaign.
    std::unique_ptr<TFListCampgne> openOn(const QString &id)
    {
        std::unique_ptr<TFListCampgne> w(IForm::create<TFListCampgne>());
        w->pgCommandesChange();
        w->gcampgne()->SetRow(rowOf(w.get(), id));
        w->gcampgneClick();
        return w;
    }

private slots:
    void initTestCase()
    {
        ClientGlobals &g = ClientGlobals::instance();
        // The progress roles hand back these colours, which progressAndFinish and
        // abandonAndRequeue compare against.
        g.campaignFrontColor = QColor(0, 128, 0);
        g.campaignBackgroundColor = QColor(Qt::white);
        g.campaignAbandonedColor = QColor(Qt::red);
    }

    void init()
    {
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        // 1: 3 of 4 sent; 2: no message; 3: queued, in progress, failed and suspended rows.
        m_db->exec("insert into compaign (cmp_id, cmp_nom, cmp_etat, cmp_total_sms, cmp_sent_sms, "
                   "cmp_date_deb) values (1, 'Rentrée', 1, 4, 0, '2026-09-01 08:00:00'), "
                   "(2, 'Vide', 1, 0, 0, '2026-09-02 08:00:00'), "
                   "(3, 'Soldes', 1, 5, 0, '2026-09-03 08:00:00')");
        // Campaign 1 has three history rows in state 2 and one queued outbox row, but its
        // cmp_sent_sms is 0; the list still shows 3 sent, so the count comes from the rows.
        m_db->exec("insert into messages (msg_id, msg_etat, msg_cmp_id, msg_num_tel) values "
                   "(11, 2, 1, '1'), (12, 2, 1, '2'), (13, 2, 1, '3')");
        // Campaign 3's outbox rows are in states 1, 10, 12, 15 and 1, with differing msg_unicode
        // and msg_ctc_id values that abandon has to carry into the history.
        m_db->exec("insert into outbox (msg_id, msg_text, msg_etat, msg_cmp_id, msg_num_tel, "
                   "msg_unicode, msg_ctc_id) values (14, 'a', 1, 1, '4', 0, 0), "
                   "(31, 'b', 1, 3, '31', 2, 7), (32, 'b', 10, 3, '32', 2, 8), "
                   "(33, 'b', 12, 3, '33', 2, 0), (34, 'b', 15, 3, '34', 2, 0), "
                   "(35, 'b', 1, 3, '35', 0, 0)");
    }
    void cleanup() { m_db.reset(); }

    // 3 of 4 sent shows 75; once the fourth is in the history as sent, the next refresh shows
    // the campaign finished. A campaign of no message never finishes.
    void progressAndFinish()
    {
        std::unique_ptr<TFListCampgne> w(IForm::create<TFListCampgne>());
        w->pgCommandesChange();
        IAdvGrid *g = w->gcampgne();
        // Campaign 3 has the latest cmp_date_deb.
        QCOMPARE(w->campaignIdOfRow(1), QStringLiteral("3")); // newest first
        QVERIFY(g->isColumnHidden(TFListCampgne::ColId));
        QCOMPARE(StatusText(), QStringLiteral("3 campagnes"));
        const int r1 = rowOf(w.get(), "1");
        QCOMPARE(g->Cells(TFListCampgne::ColSent, r1), QStringLiteral("3"));
        QCOMPARE(g->Cells(TFListCampgne::ColState, r1), QStringLiteral("En cours"));
        // 3 sent of a total of 4 gives 75.
        QCOMPARE(cellRole(w.get(), r1, IAdvGridModel::ProgressRole).toInt(), 75);
        QCOMPARE(cellRole(w.get(), r1, IAdvGridModel::ProgressBarColorRole).value<QColor>(),
            QColor(0, 128, 0));
        QCOMPARE(cellRole(w.get(), r1, IAdvGridModel::ProgressBackColorRole).value<QColor>(),
            QColor(Qt::white));
        const int r2 = rowOf(w.get(), "2");
        QCOMPARE(cellRole(w.get(), r2, IAdvGridModel::ProgressRole).toInt(), 0);

        // Moving message 14 from the outbox into the history makes 4 of 4 sent, so the next load
        // shows 100 and Finie.
        m_db->exec("insert into messages (msg_id, msg_etat, msg_cmp_id) values (14, 2, 1)");
        m_db->exec("delete from outbox where msg_id = 14");
        w->pgCommandesChange();
        QCOMPARE(g->Cells(TFListCampgne::ColState, rowOf(w.get(), "1")), QStringLiteral("Finie"));
        QCOMPARE(cellRole(w.get(), rowOf(w.get(), "1"), IAdvGridModel::ProgressRole).toInt(), 100);
        // Campaign 2, with a total of 0, stays En cours in the grid, and its table row keeps
        // cmp_etat 1 and cmp_sent_sms 0.
        QCOMPARE(
            g->Cells(TFListCampgne::ColState, rowOf(w.get(), "2")), QStringLiteral("En cours"));
        QCOMPARE(
            scalar("select concat(cmp_etat, '|', cmp_sent_sms) from compaign where cmp_id = 2"),
            QStringLiteral("1|0"));

        // The state filter.
        w->findChild<IComboBox *>("Etat_campagne")->SelectId("2");
        // After the reload, campaign 1 is the only finished campaign, and filtering on id 2 lists
        // just that one.
        w->pgCommandesChange();
        QCOMPARE(w->recordCount(), 1);
        QCOMPARE(w->campaignIdOfRow(1), QStringLiteral("1"));
        QCOMPARE(StatusText(), QStringLiteral(" 1  campagne")); // the real count, not " 0 "
    }

    void sentPercent_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("percent");
        QTest::newRow("3 of 4") << "4"
                                << "3" << 75;
        // 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38: halves go to the even
        // neighbour.
        QTest::newRow("half-way down to even") << "8"
                                               << "1" << 12;
        QTest::newRow("half-way up to even") << "8"
                                             << "3" << 38;
        QTest::newRow("2 of 3") << "3"
                                << "2" << 67;
        QTest::newRow("no message") << "0"
                                    << "0" << 0;
        // A total that does not parse gives 0, as a total of 0 does.
        QTest::newRow("total not a number") << ""
                                            << "1" << 0;
    }
    void sentPercent()
    {
        QFETCH(QString, total);
        QFETCH(QString, sent);
        QTEST(TFListCampgne::sentPercent(total, sent), "percent");
    }

    // Suspend takes the queued and in-progress rows out of the gateway's reach, resume puts
    // them back; failed rows stay failed; the buttons follow the state.
    void suspendAndResume()
    {
        std::unique_ptr<TFListCampgne> w = openOn("3");
        QCOMPARE(buttons(w.get()), QStringLiteral("101"));
        w->btnsupendreClick();
        QCOMPARE(scalar("select cmp_etat from compaign where cmp_id = 3"), QStringLiteral("4"));
        // Rows in states 1, 10 and 12 become 4; the row in state 15 is left as it is.
        QCOMPARE(m_db->column("select msg_etat from outbox where msg_cmp_id = 3 order by msg_id"),
            (QStringList { "4", "4", "4", "15", "4" }));
        QCOMPARE(w->campaignIdOfRow(w->gcampgne()->Row()), QStringLiteral("3"));
        QCOMPARE(buttons(w.get()), QStringLiteral("010"));
        QCOMPARE(w->gcampgne()->Cells(TFListCampgne::ColState, w->gcampgne()->Row()),
            QStringLiteral("Suspendue"));

        // Abandon does not apply to a suspended campaign, even when called.
        w->btnabondonnerClick();
        QCOMPARE(scalar("select cmp_etat from compaign where cmp_id = 3"), QStringLiteral("4"));
        QCOMPARE(scalar("select count(*) from messages where msg_cmp_id = 3"), QStringLiteral("0"));

        w->btnreprendreClick();
        // Resume sets every state-4 row to 1, whatever it was before the suspend, so the rows that
        // were 10 and 12 come back as 1.
        QCOMPARE(scalar("select cmp_etat from compaign where cmp_id = 3"), QStringLiteral("1"));
        QCOMPARE(m_db->column("select msg_etat from outbox where msg_cmp_id = 3 order by msg_id"),
            (QStringList { "1", "1", "1", "15", "1" }));
        QCOMPARE(buttons(w.get()), QStringLiteral("101"));
    }

    // Abandon moves every unsent, non-failed row into the history with its outbox id and
    // encoding; failed rows stay and can be requeued.
    void abandonAndRequeue()
    {
        std::unique_ptr<TFListCampgne> w = openOn("3");
        w->btnabondonnerClick();
        // Whatever their state was (1, 10 or 12), the moved rows land in the history in state 3.
        QCOMPARE(scalar("select cmp_etat from compaign where cmp_id = 3"), QStringLiteral("3"));
        QCOMPARE(m_db->column("select concat_ws('|', msg_id, msg_etat, msg_unicode, msg_ctc_id, "
                              "msg_num_tel) from messages where msg_cmp_id = 3 order by msg_id"),
            (QStringList { "31|3|2|7|31", "32|3|2|8|32", "33|3|2|0|33", "35|3|0|0|35" }));
        QCOMPARE(
            m_db->column("select concat(msg_id, '|', msg_etat) from outbox where msg_cmp_id = 3"),
            QStringList { "34|15" });
        // No button applies to an abandoned campaign.
        QCOMPARE(buttons(w.get()), QStringLiteral("000"));
        const int row = w->gcampgne()->Row();
        QCOMPARE(w->gcampgne()->Cells(TFListCampgne::ColState, row), QStringLiteral("Abandonnée"));
        // The abandoned colour is used for both the bar and its background.
        QCOMPARE(cellRole(w.get(), row, IAdvGridModel::ProgressBarColorRole).value<QColor>(),
            QColor(Qt::red));
        QCOMPARE(cellRole(w.get(), row, IAdvGridModel::ProgressBackColorRole).value<QColor>(),
            QColor(Qt::red));

        // Requeue sets the row left in state 15 back to 1.
        w->RenvoyerSMSchous1Click();
        QCOMPARE(scalar("select msg_etat from outbox where msg_id = 34"), QStringLiteral("1"));
    }

    // A failure inside a state change leaves the campaign and its rows as they were.
    void stateChangeIsOneTransaction()
    {
        // The trigger refuses only message 35, which abandonAndRequeue shows is moved along with
        // 31 to 33; the checks below then find none of them in messages and every outbox state
        // unchanged.
        m_db->exec("create trigger refuse_history before insert on messages for each row "
                   "if new.msg_id = 35 then "
                   "signal sqlstate '45000' set message_text = 'historique plein'; end if");
        std::unique_ptr<TFListCampgne> w = openOn("3");
        w->findChild<QToolButton *>("btnabondonner")->click();
        // The text raised by the database reaches the dialog request.
        QVERIFY2(Dialogs::lastRequest().text.contains(QStringLiteral("historique plein")),
            qPrintable(Dialogs::lastRequest().text));
        QCOMPARE(scalar("select cmp_etat from compaign where cmp_id = 3"), QStringLiteral("1"));
        QCOMPARE(m_db->column("select msg_etat from outbox where msg_cmp_id = 3 order by msg_id"),
            (QStringList { "1", "10", "12", "15", "1" }));
        QCOMPARE(scalar("select count(*) from messages where msg_cmp_id = 3"), QStringLiteral("0"));
        // The connection is left with no transaction open after the failure.
        QCOMPARE(scalar("select @@in_transaction"), QStringLiteral("0"));
    }
};

QUORVEL_UI_TEST_MAIN(TFListCampgneTest)
#include "TFListCampgneTest.moc"
