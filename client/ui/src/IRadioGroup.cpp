/*
 * Shows a list of texts as radio buttons in a grid box, one exclusive button per item with the
 * item's index as its id, and reports the checked index through itemIndexChanged. setItems and
 * setColumns rebuild the grid through relayout, which fills it column by column. ItemIndex and
 * SetItemIndex read and set the checked id, where -1 means none is checked.
 */
#include "client_ui/IRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace quorvel {

IRadioGroup::IRadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    m_layout->setHorizontalSpacing(16);
    m_layout->setVerticalSpacing(4);
    // Only the newly checked button emits, so switching items gives one signal and not a second
    // one for the button being unchecked.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

IRadioGroup::IRadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : IRadioGroup(parent)
{
    setTitle(title);
    setItems(items);
}

void IRadioGroup::setItems(const QStringList &items)
{
    const QList<QAbstractButton *> old = m_buttons->buttons();
    for (QAbstractButton *b : old) {
        m_buttons->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        m_buttons->addButton(button, i);
    }
    relayout();
}

QStringList IRadioGroup::items() const
{
    QStringList texts;
    for (int i = 0; i < m_buttons->buttons().size(); ++i)
        texts.append(m_buttons->button(i)->text());
    return texts;
}

void IRadioGroup::setItemText(int index, const QString &text)
{
    if (QAbstractButton *b = m_buttons->button(index))
        b->setText(text);
}

void IRadioGroup::setColumns(int columns)
{
    // At least one column, so relayout never divides by zero.
    m_columns = qMax(1, columns);
    relayout();
}

void IRadioGroup::relayout()
{
    const int count = int(m_buttons->buttons().size());
    // Rows are rounded up: 5 items in 2 columns give 3 rows, so item 3 lands at row 0, column 1.
    const int rows = (count + m_columns - 1) / m_columns;
    for (int i = 0; i < count; ++i) {
        QAbstractButton *b = m_buttons->button(i);
        m_layout->removeWidget(b);
        // Column by column, as a radio group fills its columns.
        const int row = rows > 0 ? i % rows : 0;
        const int col = rows > 0 ? i / rows : 0;
        m_layout->addWidget(b, row, col);
    }
}

int IRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void IRadioGroup::SetItemIndex(int index)
{
    const int count = int(m_buttons->buttons().size());
    // An index past the end selects the last item; with no items it becomes -1 and takes the
    // clearing path below.
    if (index >= count)
        index = count - 1;
    if (index < 0) {
        if (QAbstractButton *checked = m_buttons->checkedButton()) {
            // An exclusive group will not uncheck its checked button, so exclusivity is lifted for
            // the moment.
            m_buttons->setExclusive(false);
            checked->setChecked(false);
            m_buttons->setExclusive(true);
            emit itemIndexChanged(-1);
        }
        return;
    }
    m_buttons->button(index)->setChecked(true);
}

} // namespace quorvel
