#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

namespace quorvel {

// A framed group of radio buttons, one per item, at most one checked; ItemIndex() is the
// checked item (-1 when none).
class IRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex NOTIFY itemIndexChanged)

public:
    explicit IRadioGroup(QWidget *parent = nullptr);
    IRadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    QStringList items() const;
    void setItemText(int index, const QString &text);
    // Items are laid out in that many columns, filled one column after the other.
    void setColumns(int columns);
    int columns() const { return m_columns; }

    int ItemIndex() const;
    // -1 unchecks all; an index beyond the last item selects the last one.
    void SetItemIndex(int index);

signals:
    void itemIndexChanged(int index);

private:
    void relayout();

    QButtonGroup *m_buttons;
    QGridLayout *m_layout;
    int m_columns = 1;
};

} // namespace quorvel
