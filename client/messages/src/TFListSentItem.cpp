/*
 * Runs the message list in history mode. Rows of the messages table in states 2, 3 and 15 are
 * joined by UNION ALL with outbox rows still failed in state 15. Each row carries its source
 * table's name in a hidden last column. isOutboxRow reads that column, so loading the detail,
 * deleting and looking up the delivery report all follow the row's table. The window also adds a
 * delivery report and a gateway field to the detail.
 */
#include "client_messages/TFListSentItem.h"

#include "client_ui/IAdvGrid.h"
#include "client_ui/SqlUtils.h"

#include "client_data/IRecordSet.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace quorvel {

namespace {

// These names serve both as table names in the statements and as the values of the source column.
const QString kHistoryTable = QStringLiteral("messages");
const QString kOutboxTable = QStringLiteral("outbox");

} // namespace

TFListSentItem::TFListSentItem(QWidget *parent)
    : TFListMessages(parent, true)
{
    setObjectName(QStringLiteral("FListSentItem"));
    m_rapport = new QLineEdit(detailPanel());
    m_rapport->setObjectName(QStringLiteral("rapport"));
    m_rapport->setReadOnly(true);
    m_rapportLabel = addDetailField(QStringLiteral("rapport_label"), m_rapport);
    m_passerelle = new QLineEdit(detailPanel());
    m_passerelle->setObjectName(QStringLiteral("passerelle"));
    m_passerelle->setReadOnly(true);
    m_passerelleLabel = addDetailField(QStringLiteral("passerelle_label"), m_passerelle);
    // Called here so that the texts reach the report and gateway controls, which now exist.
    retranslateUi();
}

void TFListSentItem::retranslateUi()
{
    TFListMessages::retranslateUi();
    setCaptions(QCoreApplication::translate("quorvel::TFListSentItem", "Historique"),
        QCoreApplication::translate("quorvel::TFListSentItem", " Historique"));
    // Built in the base's constructor before this window's own controls.
    if (m_rapport)
        setFieldText(m_rapportLabel, m_rapport, tr("Accusé de réception :"));
    if (m_passerelle)
        setFieldText(m_passerelleLabel, m_passerelle, tr("Passerelle :"));
}

QList<QPair<QString, QString>> TFListSentItem::stateItems() const
{
    // "Echec d'envoi" is the same in every language.
    return { { stateLabel(2), QStringLiteral("2") },
        { QStringLiteral("Echec d'envoi"), QStringLiteral("15") },
        { stateLabel(3), QStringLiteral("3") } };
}

QString TFListSentItem::selectFrom(const QString &table, const QString &states) const
{
    // Each half of the union builds the same columns in the same order, with the quoted table name
    // last. For example, selectFrom(kOutboxTable, "= 15") tags each outbox row where O.MSG_ETAT =
    // 15 with the text outbox as its source.
    QString sql = QStringLiteral(" Select  CONCAT(IFNULL(C.ctc_prenom, ''),  ' ' ,"
                                 "IFNULL(C.ctc_nom, '')), O.msg_num_tel, P.cmp_nom, O.msg_text  , ")
        + stateCase({ 1, 2, 3, 15 })
        + QStringLiteral(" O.msg_datetime, O.msg_date_envoi, C.ctc_id, O.msg_id, ")
        + SqlQuote(table) + QStringLiteral("  FROM ") + table
        + QStringLiteral(" AS O LEFT JOIN CONTACT AS C  ON O.MSG_CTC_ID = C.CTC_ID "
                         " LEFT JOIN compaign P ON O.msg_cmp_id = P.cmp_id  WHERE O.MSG_ETAT  ")
        + states + QStringLiteral("  ");
    sql += textClauses();
    const QString state = stateFilterId();
    // The text, state and date filters go into both halves, so a chosen id of 15 matches failed
    // rows in both tables.
    if (!state.isEmpty() && state != QLatin1String("0"))
        sql += QStringLiteral(" AND O.MSG_ETAT = ") + SqlQuote(state);
    sql += dateClauses();
    return sql;
}

QString TFListSentItem::buildSql() const
{
    // A failed message stays in the outbox in state 15 until it is requeued: listed here too,
    // so that what failed is seen.
    return selectFrom(kHistoryTable, QStringLiteral("in (2,3,15)")) + QStringLiteral(" UNION ALL ")
        + selectFrom(kOutboxTable, QStringLiteral("= 15"));
}

bool TFListSentItem::isOutboxRow(int row) const
{
    return grid()->Cells(ColSource, row) == kOutboxTable;
}

const IObject &TFListSentItem::loadMessage(const QString &id, int row)
{
    if (isOutboxRow(row)) {
        // Failed outbox rows load into m_failed; all other rows load into m_message.
        m_failed.LoadById(id.toLongLong());
        return m_failed;
    }
    m_message.LoadById(id.toLongLong());
    return m_message;
}

QString TFListSentItem::deleteStatement(const QString &id, int row) const
{
    // For outbox row id 7, this gives the outbox delete with msg_etat = 15 appended; any other row
    // deletes from messages.
    const QString number = QString::number(id.toLongLong());
    if (isOutboxRow(row)) {
        // Only while it is still failed: a requeued message belongs to the outbox view.
        return QStringLiteral("delete from outbox where msg_id = ") + number
            + QStringLiteral(" and msg_etat = 15");
    }
    return QStringLiteral("delete from messages where msg_id = ") + number;
}

QColor TFListSentItem::gmessagesGetCellColor(int, int row) const
{
    const QString state = grid()->Cells(ColState, row);
    if (state.isEmpty())
        return {};
    if (state == stateLabel(2))
        return QColor(0x00, 0x80, 0x00); // green
    if (state == stateLabel(3))
        return QColor(0xFF, 0x00, 0x00); // red
    // stateLabel(15) is the label stateCase writes for state 15, not the combo's fixed text, so
    // failed rows from either table are maroon.
    if (state == stateLabel(15))
        return QColor(0x80, 0x00, 0x00); // maroon
    return {};
}

QString TFListSentItem::deliveryText(const QString &messageId)
{
    IRecordSet rs;
    // Takes the newest report (highest dlv_id) that has a delivered value. A value of 1 reads as
    // delivered and any other as not delivered, followed by the report date when present; so 0
    // with a date gives the not-delivered word, a space and that date. No report gives an empty
    // text.
    rs.setSql("select dlv_delivered, dlv_date_rapport from delivery where dlv_msg_id = "
        + std::to_string(messageId.toLongLong())
        + " and dlv_delivered is not null order by dlv_id desc limit 1");
    rs.open();
    if (rs.eof())
        return {};
    const QString when = QString::fromStdString(rs.fieldAsString(1));
    const QString word = rs.fieldAsInteger(0) == 1 ? tr("Délivré") : tr("Non délivré");
    return when.isEmpty() ? word : word + QLatin1Char(' ') + when;
}

QString TFListSentItem::gatewayName(const QString &table, const QString &messageId)
{
    IRecordSet rs;
    // Any table other than the outbox name reads messages; no matching row gives an empty name.
    rs.setSql("select msg_gateway from "
        + std::string(table == kOutboxTable ? "outbox" : "messages")
        + " where msg_id = " + std::to_string(messageId.toLongLong()));
    rs.open();
    return rs.eof() ? QString() : QString::fromStdString(rs.fieldAsString(0));
}

void TFListSentItem::showExtraDetail(const QString &id, int row)
{
    // Reports are kept for sent messages only.
    m_rapport->setText(isOutboxRow(row) ? QString() : deliveryText(id));
    // The gateway is read from the row's own table.
    m_passerelle->setText(gatewayName(isOutboxRow(row) ? kOutboxTable : kHistoryTable, id));
}

void TFListSentItem::clearDetail()
{
    TFListMessages::clearDetail();
    m_rapport->clear();
    m_passerelle->clear();
}

} // namespace quorvel
