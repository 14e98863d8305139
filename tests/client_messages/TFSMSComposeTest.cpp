/*
 * Drives the SMS compose window through its named child controls and checks what it does. Each
 * test runs against a fresh contacts database. The checks cover the campaign and outbox rows it
 * writes, the confirmation and error boxes it raises, its character and SMS counters and its
 * retranslation. init seeds groups, contacts and serial counters before every slot, and cleanup
 * drops the database afterwards. A send is preceded by Dialogs::queueAnswer, so the confirmation
 * box gets its answer without a user. Dialogs::requests() then shows every box the send raised.
 */
#include "client_messages/TFSMSCompose.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/IRadioGroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QTranslator>

using namespace quorvel;

using quorvel::TFSMSCompose;

class TFSMSComposeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;

    // Looks a control up by object name and type. qFatal stops the whole run instead of failing
    // one check, and the message names the missing control.
    template <typename T> static T *child(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    // setText changes the text without the edit signals of real typing, so the form sees the value
    // only when it reads the field or reacts to textChanged.
    static void type(QWidget *w, const char *name, const QString &text)
    {
        child<QLineEdit>(w, name)->setText(text);
    }
    static void write(QWidget *w, const QString &text)
    {
        // The counters test reads the counter labels right after this call, so the body's change
        // updates them at once, without an event loop.
        child<QPlainTextEdit>(w, "Corps_message")->setPlainText(text);
    }
    // btn7 is the send button. click() runs its handler before returning, so the box answers, the
    // inserts and the emptying of inputs are all done when checks follow.
    static void send(QWidget *w) { child<QToolButton>(w, "btn7")->click(); }

    // First value of the query's single column. QStringList::value gives an empty string when no
    // row comes back.
    QString scalar(const std::string &sql) { return m_db->column(sql).value(0); }

private slots:
    void init()
    {
        // Done first so the requests() counts checked later cover only this test's boxes.
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        m_db->exec("insert into `groups` (grp_id, grp_nom, grp_obsolete) values "
                   "(1, 'Clients', 0), (2, 'Fournisseurs', 0), (12, 'Douze', 0)");
        // Ali: France; Badr: no country (the default one); Chams: deleted; Dora: a country
        // row that is gone; Emna: group 12 only, which group 1 must not reach.
        m_db->exec("insert into contact (ctc_id, ctc_nom, ctc_tel, ctc_obsolete, ctc_groups_id, "
                   "ctc_operateur_id) values (1, 'Ali', '611', 0, '1', 2), "
                   "(2, 'Badr', '622', 0, '1,2', NULL), (3, 'Chams', '633', 1, '1', 2), "
                   "(4, 'Dora', '644', 0, '2', 99), (5, 'Emna', '655', 0, '12', 2)");
        // The serials are set so the next campaign id is 42 and outbox ids run from 501. The first
        // send therefore gives campaign 42 with message ids 501 to 506.
        m_db->exec("update xxx_serial set xxx_id = 41 where xxx_table = 'COMPAIGN'");
        m_db->exec("update xxx_serial set xxx_id = 500 where xxx_table = 'OUTBOX'");
    }
    // Dropping the database after each slot keeps one slot's rows out of the next.
    void cleanup() { m_db.reset(); }

    // Two groups and typed numbers: one row each, prefixes from the countries, the campaign's
    // total and default name, the encoding chosen; then every input is emptied.
    void composeToGroupsAndNumbers()
    {
        std::unique_ptr<TFSMSCompose> w(IForm::create<TFSMSCompose>());
        // Commas and semicolons split numbers, blanks inside a number are dropped, quotes keep
        // "71,72" whole, and empty pieces are skipped. This text yields 0612, 0613 and 71,72,
        // three recipients.
        type(w.get(), "src_num", QStringLiteral(" 0612 ,0 613;\"71,72\"\n; ;"));
        // Groups 1 and 2 reach Ali, Badr (once, though in both), and Dora. Chams is deleted and
        // Emna's group 12 isn't matched, so with the three numbers the total is 6.
        w->srcGroupes()->CheckId("1");
        w->srcGroupes()->CheckId("2");
        // Item 2 of the encoding group is stored as msg_unicode 2 on each outbox row.
        child<IRadioGroup>(w.get(), "unicode")->SetItemIndex(2);
        write(w.get(), QStringLiteral("Bonjour\nà demain\n"));
        Dialogs::queueAnswer(QMessageBox::Yes);
        send(w.get());

        // The confirmation is the first box. Its text carries the recipient count, 6.
        const Dialogs::Request asked = Dialogs::requests().value(0);
        QCOMPARE(asked.text, QStringLiteral("Valider l'envoi de 6 messages ? "));
        QCOMPARE(asked.caption, QStringLiteral("Quorvel"));
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(Dialogs::requests().size(), 1); // no error box

        // With no name typed the campaign is named after its id. State 1, 6 to send, none sent.
        // Line breaks are stored as CR LF.
        QCOMPARE(m_db->column("select concat_ws('|', cmp_id, cmp_nom, cmp_etat, cmp_total_sms, "
                              "cmp_sent_sms, cmp_msg_default) from compaign"),
            QStringList { QStringLiteral("42|Campagne N° 42|1|6|0|Bonjour\r\nà demain\r\n") });
        // Typed numbers come first, with contact id 0 and no prefix, then contacts in id order.
        // Ali gets +33 from his country. Badr (no country) and Dora (country 99, no row) both get
        // +216.
        QCOMPARE(m_db->column("select concat_ws('|', msg_ctc_id, msg_num_tel, msg_etat, "
                              "msg_cmp_id, msg_unicode) from outbox order by msg_id"),
            (QStringList { "0|0612|1|42|2", "0|0613|1|42|2", "0|71,72|1|42|2", "1|+33611|1|42|2",
                "2|+216622|1|42|2", "4|+216644|1|42|2" }));
        // Six distinct ids in 501 to 506, so each row took the next serial value.
        QCOMPARE(
            scalar("select count(distinct msg_id) from outbox where msg_id between 501 and 506"),
            QStringLiteral("6"));
        // Every row carries the CR LF text and the campaign's start time as its send time.
        QCOMPARE(scalar("select count(*) from outbox where msg_text = 'Bonjour\r\nà demain\r\n' "
                        "and msg_datetime = (select cmp_date_deb from compaign)"),
            QStringLiteral("6"));

        // After a confirmed send every input is emptied, the encoding goes back to item 0, the
        // counter shows "0 SMS" and the progress bar is hidden.
        QVERIFY(child<QLineEdit>(w.get(), "src_num")->text().isEmpty());
        QVERIFY(child<QLineEdit>(w.get(), "CampagneName")->text().isEmpty());
        QVERIFY(w->srcGroupes()->CheckedIds().isEmpty());
        QVERIFY(child<QPlainTextEdit>(w.get(), "Corps_message")->toPlainText().isEmpty());
        QCOMPARE(child<IRadioGroup>(w.get(), "unicode")->ItemIndex(), 0);
        QCOMPARE(child<QLabel>(w.get(), "sms")->text(), QStringLiteral("0 SMS"));
        QVERIFY(child<QProgressBar>(w.get(), "progression")->isHidden());

        // With no default country a contact without one gets "+216"; a name typed is kept.
        m_db->exec("update indicatif set ind_def = 0");
        // Ali loses his country and there is no default country any more.
        m_db->exec("update contact set ctc_operateur_id = NULL where ctc_id = 1");
        // Row 1 now says +999, yet both contacts below get +216. With no default row, a contact
        // without a country gets +216 and not the prefix of some other row.
        m_db->exec("update indicatif set ind_indicatif = '+999' where ind_def = 0 and ind_id = 1");
        // Group 1 alone gives Ali and Badr; the serial makes this campaign 43.
        w->srcGroupes()->CheckId("1");
        type(w.get(), "CampagneName", QStringLiteral("Soldes d'été"));
        write(w.get(), QStringLiteral("x"));
        Dialogs::queueAnswer(QMessageBox::Yes);
        send(w.get());
        // msg_unicode is 0 because the first send reset the encoding.
        QCOMPARE(m_db->column("select concat_ws('|', msg_num_tel, msg_unicode) from outbox "
                              "where msg_cmp_id = 43 order by msg_ctc_id"),
            (QStringList { "+216611|0", "+216622|0" }));
        QCOMPARE(scalar("select cmp_nom from compaign where cmp_id = 43"),
            QStringLiteral("Soldes d'été"));
    }

    // "Non" creates nothing and empties the inputs too; with "Aucun" checked only the typed
    // numbers are recipients.
    void answerNoAndTheNoneItem()
    {
        std::unique_ptr<TFSMSCompose> w(IForm::create<TFSMSCompose>());
        type(w.get(), "src_num", QStringLiteral("0612"));
        type(w.get(), "CampagneName", QStringLiteral("Essai"));
        w->srcGroupes()->CheckId("1");
        write(w.get(), QStringLiteral("texte"));
        // Answering No to the confirmation.
        Dialogs::queueAnswer(QMessageBox::No);
        send(w.get());
        // No campaign and no outbox row, yet the inputs are emptied as after Yes.
        QCOMPARE(scalar("select count(*) from compaign"), QStringLiteral("0"));
        QCOMPARE(scalar("select count(*) from outbox"), QStringLiteral("0"));
        QVERIFY(child<QLineEdit>(w.get(), "src_num")->text().isEmpty());
        QVERIFY(child<QLineEdit>(w.get(), "CampagneName")->text().isEmpty());
        QVERIFY(w->srcGroupes()->CheckedIds().isEmpty());
        QVERIFY(child<QPlainTextEdit>(w.get(), "Corps_message")->toPlainText().isEmpty());

        ICLComboBox *groups = w->srcGroupes();
        // The last item of the group list has id -1, the "Aucun" item.
        QCOMPARE(groups->IdItems().last(), QStringLiteral("-1"));
        groups->CheckId("1");
        groups->CheckId("-1");
        // With -1 and 1 both checked, the checkbox handler keeps only -1 checked.
        w->src_groupesClickCheckBox();
        QCOMPARE(groups->CheckedIds(), QStringLiteral("-1"));
        type(w.get(), "src_num", QStringLiteral("0612"));
        // With only "Aucun" checked, the one typed number is the only recipient.
        QCOMPARE(w->recipients().size(), std::size_t(1));

        // "Annuler" empties the inputs and sets the schedule back to now; the encoding chosen
        // stays on screen.
        auto *day = child<IDateEdit>(w.get(), "ordonnonceur");
        // A date far ahead, to see cancel put it back to today.
        day->setDateText(QStringLiteral("24/12/2030"));
        child<IRadioGroup>(w.get(), "unicode")->SetItemIndex(2);
        write(w.get(), QStringLiteral("abc"));
        // btnBtnannuler is the cancel button.
        child<QToolButton>(w.get(), "btnBtnannuler")->click();
        QCOMPARE(day->date(), QDate::currentDate());
        QVERIFY(child<QLineEdit>(w.get(), "src_num")->text().isEmpty());
        QVERIFY(child<QPlainTextEdit>(w.get(), "Corps_message")->toPlainText().isEmpty());
        // A zero count shows the singular word with padded blanks.
        QCOMPARE(child<QLabel>(w.get(), "caracteres")->text(), QStringLiteral(" 0  caractère"));
        // Unlike a send, cancel leaves the chosen encoding (item 2) in place.
        QCOMPARE(child<IRadioGroup>(w.get(), "unicode")->ItemIndex(), 2);
        QVERIFY(groups->CheckedIds().isEmpty());

        // Leaving the window and coming back drops the checks.
        groups->CheckId("2");
        // FormActivate runs when the window comes back and unchecks every group.
        w->FormActivate();
        QVERIFY(groups->CheckedIds().isEmpty());
    }

    // One row per text and encoding, with the labels expected. Encoding 0 is the default, 1 is
    // 8-bit and 2 is Unicode. In the default 7-bit mode, 160 characters fit one SMS and longer
    // texts go by 153 per part: 306 is 2 × 153, so 307 needs 3. A line break counts two, so
    // "ab\nc" shows 5. Each euro sign counts two septets: 80 give 160 and one SMS, 81 give 162 and
    // two. Arabic text switches to UCS2, where 70 fit one SMS, as they do with Unicode chosen.
    // 8-bit allows 140.
    void counters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("sms");
        // A single Arabic letter, repeated below to force UCS2 without choosing Unicode.
        const QString arabic = QString(QChar(0x0645));
        QTest::newRow("empty") << QString() << 0 << " 0  caractère"
                               << "0 SMS";
        QTest::newRow("one character") << "a" << 0 << "1 caractères"
                                       << "1 SMS";
        QTest::newRow("line break counts two") << "ab\nc" << 0 << "5 caractères"
                                               << "1 SMS";
        QTest::newRow("160 7-bit") << QString(160, 'a') << 0 << "160 caractères"
                                   << "1 SMS";
        QTest::newRow("161 7-bit") << QString(161, 'a') << 0 << "161 caractères"
                                   << "2 SMS";
        QTest::newRow("306 7-bit") << QString(306, 'a') << 0 << "306 caractères"
                                   << "2 SMS";
        QTest::newRow("307 7-bit") << QString(307, 'a') << 0 << "307 caractères"
                                   << "3 SMS";
        QTest::newRow("80 euros are 160 septets")
            << QString(80, QChar(0x20AC)) << 0 << "160 caractères"
            << "1 SMS";
        QTest::newRow("81 euros are 162 septets")
            << QString(81, QChar(0x20AC)) << 0 << "162 caractères"
            << "2 SMS";
        QTest::newRow("70 Arabic, switched to UCS2") << arabic.repeated(70) << 0 << "70 caractères"
                                                     << "1 SMS";
        QTest::newRow("71 Arabic, switched to UCS2") << arabic.repeated(71) << 0 << "71 caractères"
                                                     << "2 SMS";
        QTest::newRow("70 Unicode chosen") << QString(70, 'a') << 2 << "70 caractères"
                                           << "1 SMS";
        QTest::newRow("71 Unicode chosen") << QString(71, 'a') << 2 << "71 caractères"
                                           << "2 SMS";
        QTest::newRow("140 8-bit") << QString(140, 'a') << 1 << "140 caractères"
                                   << "1 SMS";
        QTest::newRow("141 8-bit") << QString(141, 'a') << 1 << "141 caractères"
                                   << "2 SMS";
    }

    // The counters say what the gateway sends, for the encoding chosen.
    void counters()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        std::unique_ptr<TFSMSCompose> w(IForm::create<TFSMSCompose>());
        // The encoding is set before the text so the counters are computed for it.
        child<IRadioGroup>(w.get(), "unicode")->SetItemIndex(encoding);
        write(w.get(), text);
        QTEST(child<QLabel>(w.get(), "caracteres")->text(), "characters");
        QTEST(child<QLabel>(w.get(), "sms")->text(), "sms");
    }

    // A change of language reaches every text of the window.
    void followsTheLanguage()
    {
        std::unique_ptr<TFSMSCompose> w(IForm::create<TFSMSCompose>());
        QTranslator german;
        // The German translation file comes from the build's stage folder.
        QVERIFY(german.load(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel_de.qm")));
        QCoreApplication::installTranslator(&german);
        // Installing a translator posts a language-change event; processing events delivers it so
        // the window retranslates before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(child<QLineEdit>(w.get(), "src_num")->toolTip(),
            QStringLiteral("Nummern durch Semikolons getrennt eingeben"));
        QCOMPARE(child<QLabel>(w.get(), "ordonnonceur_label")->text(), QStringLiteral("Planung:"));
        // The trailing blank of the title belongs to the translation.
        QCOMPARE(child<IRadioGroup>(w.get(), "unicode")->title(), QStringLiteral("Kodierung "));
        QCOMPARE(w->windowTitle(), QStringLiteral("SMS-Nachricht verfassen"));
        QCoreApplication::removeTranslator(&german);
        // After the translator is removed, a second event brings back the French source texts.
        QCoreApplication::processEvents();
        QCOMPARE(child<QLabel>(w.get(), "ordonnonceur_label")->text(),
            QStringLiteral("Planification :"));
    }

    // A row refused part-way (past the first batch of rows) leaves no campaign and no row,
    // and the operator is told.
    void failurePartWayLeavesNothing()
    {
        // The trigger refuses any outbox row for 999 with SQLSTATE 45000 and a message the error
        // box must show.
        m_db->exec("create trigger refuse_number before insert on outbox for each row "
                   "if new.msg_num_tel = '999' then "
                   "signal sqlstate '45000' set message_text = 'numéro refusé'; end if");
        std::unique_ptr<TFSMSCompose> w(IForm::create<TFSMSCompose>());
        QStringList numbers;
        // 700 good numbers put the refused row well past the first rows written.
        for (int i = 0; i < 700; ++i)
            numbers << QString::number(20000000 + i);
        // 999 comes last, so every earlier row must be undone.
        numbers << QStringLiteral("999");
        type(w.get(), "src_num", numbers.join(';'));
        w->srcGroupes()->CheckId("1");
        write(w.get(), QStringLiteral("promo"));
        Dialogs::queueAnswer(QMessageBox::Yes);
        send(w.get());

        // Two boxes: the confirmation, then the error.
        QCOMPARE(Dialogs::requests().size(), 2);
        const Dialogs::Request error = Dialogs::lastRequest();
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY2(error.text.contains(QStringLiteral("numéro refusé")), qPrintable(error.text));
        QCOMPARE(scalar("select count(*) from compaign"), QStringLiteral("0"));
        QCOMPARE(scalar("select count(*) from outbox"), QStringLiteral("0"));
        // No transaction is left open after the failure.
        QCOMPARE(scalar("select @@in_transaction"), QStringLiteral("0"));
        QVERIFY(child<QLineEdit>(w.get(), "src_num")->text().isEmpty());
        // The send button is usable again after the failure.
        QVERIFY(child<QToolButton>(w.get(), "btn7")->isEnabled());
    }
};

QUORVEL_UI_TEST_MAIN(TFSMSComposeTest)
#include "TFSMSComposeTest.moc"
