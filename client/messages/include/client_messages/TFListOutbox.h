#pragma once

#include "client_messages/TFListMessages.h"

#include "client_data/IOUTBOX.h"

namespace quorvel {

// The outbox: the messages still to send (waiting or being tried), with their contact and
// campaign; one message in detail, the delete of one message, the export.
class TFListOutbox : public TFListMessages
{
    Q_OBJECT

public:
    explicit TFListOutbox(QWidget *parent = nullptr);

    QString buildSql() const override;
    IOUTBOX &message() { return m_message; }

protected:
    QList<QPair<QString, QString>> stateItems() const override;
    const IObject &loadMessage(const QString &id, int row) override;
    QString deleteStatement(const QString &id, int row) const override;
    QColor gmessagesGetCellColor(int column, int row) const override;
    void retranslateUi() override;

private:
    IOUTBOX m_message;
};

} // namespace quorvel
