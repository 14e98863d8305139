#pragma once

#include <QListWidget>
#include <QStringList>

namespace quorvel {

// A plain list box whose items each carry an id; IdItems()[i] belongs to item i.
class IListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList IdItems READ IdItems)

public:
    explicit IListBox(QWidget *parent = nullptr);

    const QStringList &IdItems() const { return m_idItems; }

    void ClearItems();
    // Adds the label and id as they are (no trimming; the same id may come twice).
    void AddItem(const QString &label, const QString &id);
    void DeleteItem(int index);
    // Empty text when no item is selected.
    QString SelectedId() const;

private:
    QStringList m_idItems;
};

} // namespace quorvel
