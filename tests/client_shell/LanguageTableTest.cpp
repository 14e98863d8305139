/*
 * Checks the static text table, which gives a text for a row and a language id. Texts keep their
 * leading and trailing blanks, and ids outside the table give an empty string. Every row and every
 * inbox text is filled for ids 1033 to 1038. current() follows the last id apply() accepted and
 * ignores ids it refuses. countText picks the singular or plural row for a count. The current
 * language is shared static state, so cleanup resets it after each slot.
 */
#include "client_common/LanguageTable.h"

#include <QTest>

using namespace quorvel;

using LT = LanguageTable;

class LanguageTableTest : public QObject
{
    Q_OBJECT

private slots:
    // currentFollowsApply expects no language applied at its start, so a language applied by an
    // earlier slot must be cleared.
    void cleanup() { LT::reset(); }

    void texts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("text");
        // Blanks at either end belong to the texts: they are glued to numbers and names.
        QTest::newRow("question fr")
            << int(LT::ConfirmDeletion) << 1033
            << QStringLiteral("Confirmer la suppression de la sélection ?");
        QTest::newRow("question de, two leading blanks")
            << int(LT::ConfirmDeletion) << 1036
            << QStringLiteral("  Bestätigen Sie das Löschen der Auswahl");
        QTest::newRow("export head it, no blank")
            << int(LT::ExportFileHead) << 1037 << QStringLiteral("Datei");
        QTest::newRow("export head fr")
            << int(LT::ExportFileHead) << 1033 << QStringLiteral("Fichier ");
        QTest::newRow("export tail pt")
            << int(LT::ExportFileTail) << 1038 << QStringLiteral(" É criado!");
        QTest::newRow("send tail de")
            << int(LT::ConfirmSendTail) << 1036 << QStringLiteral("Nachrichten  ");
        QTest::newRow("send tail fr")
            << int(LT::ConfirmSendTail) << 1033 << QStringLiteral(" messages ? ");
        QTest::newRow("no group es") << int(LT::NoGroup) << 1035 << QStringLiteral("No");
        QTest::newRow("contact word de")
            << int(LT::ContactSingular) << 1036 << QStringLiteral("Kontakt");
        QTest::newRow("characters pt")
            << int(LT::CharacterPlural) << 1038 << QStringLiteral("personagens");
        QTest::newRow("country codes en")
            << int(LT::CountryCodes) << 1034 << QStringLiteral(" country codes");
        QTest::newRow("prefix de")
            << int(LT::PrefixContacts) << 1036 << QStringLiteral("Impressum_");
        QTest::newRow("prefix es codes")
            << int(LT::PrefixCountryCodes) << 1035 << QStringLiteral("Los_códigos_");
        QTest::newRow("msg failed it")
            << int(LT::MessageFailed) << 1037 << QStringLiteral("Gescheitert");
        QTest::newRow("msg abandoned es")
            << int(LT::MessageAbandoned) << 1035 << QStringLiteral("abandonado");
        QTest::newRow("cmp suspended fr")
            << int(LT::CampaignSuspended) << 1033 << QStringLiteral("Suspendue");
        QTest::newRow("cmp completed es")
            << int(LT::CampaignCompleted) << 1035 << QStringLiteral("terminado");
        QTest::newRow("field postal it")
            << int(LT::FieldPostalCode) << 1037 << QStringLiteral("CP");
        QTest::newRow("field function last")
            << int(LT::FieldFunction) << 1038 << QStringLiteral("Função");
        // An id with no column gives an empty string, not a fallback language.
        QTest::newRow("unknown language") << int(LT::NoGroup) << 1040 << QString();
        QTest::newRow("language 2") << int(LT::NoGroup) << 2 << QString();
    }

    void texts()
    {
        QFETCH(int, row);
        QFETCH(int, lang);
        QFETCH(QString, text);
        // The row travels through the data table as an int and is cast back here.
        QCOMPARE(LT::text(LT::Row(row), lang), text);
    }

    // Every row has a text in every language, the Italian missing-name message included.
    void everyRowFilled()
    {
        // Six ids, 1033 to 1038 inclusive, each checked over all RowCount rows and all
        // InboxTextCount inbox texts.
        for (int lang = 1033; lang <= 1038; ++lang) {
            for (int r = 0; r < LT::RowCount; ++r)
                QVERIFY2(!LT::text(LT::Row(r), lang).isEmpty(),
                    qPrintable(QStringLiteral("row %1 lang %2").arg(r).arg(lang)));
            for (int i = 0; i < LT::InboxTextCount; ++i)
                QVERIFY(!LT::inboxText(LT::InboxText(i), lang).isEmpty());
        }
        // The leading blank of " Ricevuti" is part of the text.
        QCOMPARE(LT::inboxText(LT::InboxCaption, 1037), QStringLiteral(" Ricevuti"));
        QCOMPARE(LT::inboxText(LT::InboxExportHint, 1038), QStringLiteral("Exportação Excel"));
        QCOMPARE(LT::inboxText(LT::InboxHeader4, 1036), QStringLiteral("msg_id"));
        QCOMPARE(LT::inboxText(LT::InboxToLabel, 1035), QStringLiteral("Y"));
    }

    void currentFollowsApply()
    {
        // Before any apply, current() is empty and the current language is 0.
        QVERIFY(LT::current(LT::ConfirmDeletionCaption).isEmpty());
        QCOMPARE(LT::currentLanguage(), 0);
        QVERIFY(LT::apply(1036));
        QCOMPARE(LT::current(LT::ConfirmDeletionCaption), QStringLiteral("Achtung"));
        QCOMPARE(LT::current(LT::FieldCity), QStringLiteral("Stadt"));
        // An identifier outside 1033 to 1038 changes nothing.
        QVERIFY(!LT::apply(1040));
        QCOMPARE(LT::current(LT::ConfirmDeletionCaption), QStringLiteral("Achtung"));
        QCOMPARE(LT::currentLanguage(), 1036);
        QVERIFY(LT::apply(1033));
        QCOMPARE(LT::current(LT::ConfirmDeletionCaption), QStringLiteral("Attention"));
        QCOMPARE(LT::current(LT::FieldCity), QStringLiteral("Ville"));
    }

    void countText_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // Counts 0 and 1 take the singular row in a padded form; 2 and up take the plural row.
        QTest::newRow("none") << 1033 << 0 << QStringLiteral(" 0  contact");
        QTest::newRow("one shows 1") << 1033 << 1 << QStringLiteral(" 1  contact");
        QTest::newRow("two") << 1033 << 2 << QStringLiteral("2 contacts");
        // The German plural has no leading blank, so number and word are glued: 125Kontakte.
        QTest::newRow("many de") << 1036 << 125 << QStringLiteral("125Kontakte");
    }

    void countText()
    {
        QFETCH(int, lang);
        QFETCH(int, count);
        QFETCH(QString, text);
        // countText reads the current language, so it must be applied first.
        LT::apply(lang);
        QCOMPARE(LT::countText(count, LT::ContactSingular, LT::ContactPlural), text);
    }
};

QTEST_GUILESS_MAIN(LanguageTableTest)
#include "LanguageTableTest.moc"
