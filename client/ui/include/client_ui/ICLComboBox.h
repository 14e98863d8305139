#pragma once

#include <QComboBox>
#include <QStringList>

class QStandardItemModel;

namespace quorvel {

// A drop-down list of check boxes, several of which can be checked, each item carrying an id.
// Closed, it shows the labels of its checked items. Clicking an item in the open list checks
// or unchecks it and keeps the list open.
class ICLComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList IdItems READ IdItems)

public:
    explicit ICLComboBox(QWidget *parent = nullptr);

    const QStringList &IdItems() const { return m_idItems; }
    const QStringList &Id2Items() const { return m_id2Items; }

    void ClearItems();
    // Adds an unchecked item (label without the blanks around it); nothing when the id is there.
    void AddItem(const QString &label, const QString &id);
    // Refills from a statement whose field 0 is the id and field 1 the label; a field 0 of
    // "-1" gets a running number ("1", "2", ...) counted over such rows as its id.
    void FillFromSql(const QString &statement);

    // Checks the item with that id; an unknown id changes nothing.
    void CheckId(const QString &id);
    // Checks each id of a ","-separated list up to the first empty entry.
    void CheckIds(const QString &ids);
    bool IsIdChecked(const QString &id) const;
    void SetAllChecked(bool checked);
    // Ids of the checked items in item order, joined by ",".
    QString CheckedIds() const;
    // Labels of the checked items in item order, each followed by CR LF.
    QString CheckedLabels() const;

    bool isItemChecked(int index) const;
    void setItemChecked(int index, bool checked);
    // The label of the checked items as the closed combo shows them.
    QString displayText() const;

    // The "Aucun" rule of the group lists: while the item with id "-1" is checked, it is the
    // only checked item.
    void applyNoneRule();

    // Opens the list at least as wide as its longest label.
    void showPopup() override;

signals:
    // The operator checked or unchecked an item (not sent for changes made in code).
    void clickCheckBox(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The wheel would only move a current item this combo does not show.
    void wheelEvent(QWheelEvent *event) override;

private:
    void toggleByOperator(int index);
    void updateToolTip();

    QStandardItemModel *m_model;
    QStringList m_idItems;
    QStringList m_id2Items;
};

} // namespace quorvel
