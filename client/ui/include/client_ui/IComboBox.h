#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace quorvel {

// A drop-down combo box whose items each carry an id (a row id as text). IdItems()[i] belongs
// to item i; the items are never sorted. An editable combo can complete what the operator
// types from its items (Complete).
class IComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList IdItems READ IdItems WRITE setIdItems)
    Q_PROPERTY(bool Complete READ Complete WRITE setComplete)
    Q_PROPERTY(int MinLengthComplete READ MinLengthComplete WRITE setMinLengthComplete)

public:
    // Lets the owner change the completion (completeWith) or refuse it (doComplete := false).
    using CompleteHandler = std::function<void(
        IComboBox *sender, quint16 key, QString &completeWith, bool &doComplete)>;

    explicit IComboBox(QWidget *parent = nullptr);

    const QStringList &IdItems() const { return m_idItems; }
    void setIdItems(const QStringList &ids) { m_idItems = ids; }
    // A second value per item; every item added gets "0" here.
    const QStringList &Id2Items() const { return m_id2Items; }

    bool Complete() const { return m_complete; }
    void setComplete(bool on) { m_complete = on; }
    int MinLengthComplete() const { return m_minLengthComplete; }
    void setMinLengthComplete(int length) { m_minLengthComplete = quint16(length); }
    void setOnComplete(CompleteHandler handler) { m_onComplete = std::move(handler); }

    void ClearItems();
    // Adds the label (blanks around it removed) with its id; nothing when the id is there.
    void AddItem(const QString &label, const QString &id);
    // Empty id: no item selected; a known id: its item; an unknown id: no change.
    void SelectId(const QString &id);
    // "0" when no item is selected.
    QString SelectedId() const;
    // 0 when no item is selected or its id is no number.
    int SelectedIdAsInteger() const;
    // Refills from a statement whose field 0 is the id and field 1 the label, after a first
    // empty item with id "0". Database errors reach the caller.
    void FillComboFromSql(const QString &statement);

    // The key last pressed in the combo (8 Backspace, 46 Delete, else the key's code).
    quint16 lastKey() const { return m_lastKey; }

signals:
    // Focus entered the combo.
    void entered();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void watchLineEdit(QLineEdit *edit);
    void noteKey(int qtKey);
    void completeText(const QString &typed);
    void selectCompletedItem();

    QStringList m_idItems;
    QStringList m_id2Items;
    bool m_complete = false;
    quint16 m_minLengthComplete = 0;
    CompleteHandler m_onComplete;
    quint16 m_lastKey = 0;
    int m_completedIndex = -1;
    bool m_completing = false;
    QPointer<QLineEdit> m_watchedEdit;
};

} // namespace quorvel
