/*
 * A single-selection list that keeps an id per row in m_idItems, aligned by position. DeleteItem
 * removes both. SelectedId is empty unless the current row is also selected.
 */
#include "client_ui/IListBox.h"

namespace quorvel {

IListBox::IListBox(QWidget *parent)
    : QListWidget(parent)
{
    // Sorting stays off so rows keep their positions and stay aligned with their ids.
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void IListBox::ClearItems()
{
    m_idItems.clear();
    clear();
}

void IListBox::AddItem(const QString &label, const QString &id)
{
    m_idItems.append(id);
    addItem(label);
}

void IListBox::DeleteItem(int index)
{
    if (index < 0 || index >= count())
        return;
    delete takeItem(index);
    m_idItems.removeAt(index);
}

QString IListBox::SelectedId() const
{
    const int row = currentRow();
    if (row < 0 || row >= m_idItems.size() || !item(row)->isSelected())
        return QString();
    return m_idItems.at(row);
}

} // namespace quorvel
