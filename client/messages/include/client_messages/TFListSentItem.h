#pragma once

#include "client_messages/TFListMessages.h"

#include "client_data/IMESSAGES.h"
#include "client_data/IOUTBOX.h"

namespace quorvel {

// The history: messages sent, abandoned or failed. Failed messages stay in the outbox table
// (the gateway leaves them there in state 15, ready to be requeued), so the history lists
// them beside the rows of its own table; a hidden column says which table a row is in. The
// detail of a sent message shows its delivery report when one came back.
class TFListSentItem : public TFListMessages
{
    Q_OBJECT

public:
    explicit TFListSentItem(QWidget *parent = nullptr);

    QString buildSql() const override;
    IMESSAGES &message() { return m_message; }

    // The delivery report line of a message: "Délivré" or "Non délivré" with the report's
    // time; empty while no final report has come back.
    static QString deliveryText(const QString &messageId);
    // The name of the gateway that sent a history row, or last tried a failed one.
    static QString gatewayName(const QString &table, const QString &messageId);

protected:
    QList<QPair<QString, QString>> stateItems() const override;
    const IObject &loadMessage(const QString &id, int row) override;
    QString deleteStatement(const QString &id, int row) const override;
    QColor gmessagesGetCellColor(int column, int row) const override;
    void showExtraDetail(const QString &id, int row) override;
    void clearDetail() override;
    void retranslateUi() override;

private:
    // The history's rows come from "messages", failed ones from "outbox".
    bool isOutboxRow(int row) const;
    // One half of the statement: the rows of a table in the given states.
    QString selectFrom(const QString &table, const QString &states) const;

    IMESSAGES m_message;
    IOUTBOX m_failed;
    QLabel *m_rapportLabel = nullptr;
    QLineEdit *m_rapport = nullptr;
    QLabel *m_passerelleLabel = nullptr;
    QLineEdit *m_passerelle = nullptr;
};

} // namespace quorvel
