/*
 * Runs the message list in outbox mode. It lists outbox rows that are waiting or in progress
 * (states 1 and 10 to 14), offers a pending or in-progress filter, loads and deletes outbox
 * messages, and colors rows by their state label.
 */
#include "client_messages/TFListOutbox.h"

#include "client_ui/IAdvGrid.h"

#include <QCoreApplication>

namespace quorvel {

TFListOutbox::TFListOutbox(QWidget *parent)
    : TFListMessages(parent, false)
{
    setObjectName(QStringLiteral("FListOutbox"));
    retranslateUi();
}

void TFListOutbox::retranslateUi()
{
    TFListMessages::retranslateUi();
    setCaptions(
        QCoreApplication::translate("quorvel::TFListOutbox", "Gestion des messages à envoyer"),
        QCoreApplication::translate("quorvel::TFListOutbox", " Boite d'envoi"));
}

QList<QPair<QString, QString>> TFListOutbox::stateItems() const
{
    // Id 10 shows stateLabel(10), the ongoing label, and stands for states 10 to 14 in buildSql.
    return { { stateLabel(1), QStringLiteral("1") }, { stateLabel(10), QStringLiteral("10") } };
}

QString TFListOutbox::buildSql() const
{
    QString sql = QStringLiteral(" Select  CONCAT(IFNULL(C.ctc_prenom, ''),  ' ' ,"
                                 "IFNULL(C.ctc_nom, '')), O.msg_num_tel, P.cmp_nom, O.msg_text  , ")
        + stateCase({ 1, 2, 3, 4, 15 })
        + QStringLiteral(" O.msg_datetime, O.msg_date_envoi, C.ctc_id, O.msg_id  FROM outbox AS O "
                         "LEFT JOIN CONTACT AS C  ON O.MSG_CTC_ID = C.CTC_ID "
                         " LEFT JOIN compaign P ON O.msg_cmp_id = P.cmp_id "
                         " WHERE O.MSG_ETAT  in (1,10,11,12,13,14) ");
    sql += textClauses();
    const QString state = stateFilterId();
    // Id 1 keeps pending rows and id 10 keeps states 10 to 14; 0 or anything else adds no state
    // filter.
    if (state == QLatin1String("1"))
        sql += QStringLiteral(" AND O.MSG_ETAT = 1 ");
    else if (state == QLatin1String("10"))
        sql += QStringLiteral(" AND O.MSG_ETAT >= 10 AND O.MSG_ETAT < 15");
    sql += dateClauses();
    return sql;
}

const IObject &TFListOutbox::loadMessage(const QString &id, int)
{
    m_message.LoadById(id.toLongLong());
    return m_message;
}

QString TFListOutbox::deleteStatement(const QString &id, int) const
{
    return QStringLiteral("delete from outbox where msg_id = ") + QString::number(id.toLongLong());
}

QColor TFListOutbox::gmessagesGetCellColor(int, int row) const
{
    // The cell holds the CASE label, and states 11 to 14 have no WHEN, so they read as the ongoing
    // label. That label equals stateLabel(10), so those rows get the same color as state 10.
    const QString state = grid()->Cells(ColState, row);
    if (state.isEmpty())
        return {};
    if (state == stateLabel(1))
        return QColor(0x00, 0x00, 0xFF); // blue
    if (state == stateLabel(10))
        return QColor(0x32, 0xCD, 0x32); // lime green
    if (state == stateLabel(4))
        return QColor(0xC8, 0xB4, 0x00); // yellow, dark enough to read on white
    return {};
}

} // namespace quorvel
