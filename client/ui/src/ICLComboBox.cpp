/*
 * A multi-select combo box built on its own QStandardItemModel of checkable rows. Each row is
 * paired by position with an id in m_idItems, plus a "0" in m_id2Items. The closed combo never
 * shows a current item: it paints the checked labels joined by commas, and the tooltip repeats
 * them. Event filters on the popup list toggle rows on a left-button release or on Space/Enter,
 * keep the popup open and emit clickCheckBox. Ids come in through AddItem or FillFromSql and are
 * read back or set as comma-separated lists.
 */
#include "client_ui/ICLComboBox.h"

#include "TextUtils.h"

#include "client_data/IRecordSet.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QWheelEvent>

namespace quorvel {

ICLComboBox::ICLComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this))
{
    // The combo uses its own model so that every row is a QStandardItem with a check state.
    setModel(m_model);
    // Mouse releases arrive on the viewport and keys on the view, so the filter is installed on
    // both and eventFilter tells them apart.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the width follows a 12-character minimum, not the longest label.
    setMinimumContentsLength(12);
    // A check-state change also emits itemChanged, so the tooltip and the painted text follow
    // every toggle, including those made by SetAllChecked.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        updateToolTip();
        update();
    });
}

void ICLComboBox::ClearItems()
{
    // Both id lists are emptied with the model so positions stay aligned.
    m_idItems.clear();
    m_id2Items.clear();
    clear();
    updateToolTip();
}

void ICLComboBox::AddItem(const QString &label, const QString &id)
{
    // A duplicate id is dropped silently and the first label is kept. This keeps the lookup by
    // indexOf unambiguous.
    if (m_idItems.contains(id))
        return;
    m_idItems.append(id);
    // m_id2Items gets a "0" for each row so it stays the same length as m_idItems.
    m_id2Items.append(QStringLiteral("0"));
    auto *item = new QStandardItem(TextUtils::trimBlanks(label));
    // The row is enabled and checkable but not selectable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    // The combo shows its checked labels, never a current item: the one Qt makes current
    // when the first item comes is dropped unseen.
    const QSignalBlocker quiet(this);
    m_model->appendRow(item);
    setCurrentIndex(-1);
}

void ICLComboBox::FillFromSql(const QString &statement)
{
    ClearItems();
    IRecordSet rs;
    rs.setSql(statement.toStdString());
    rs.open();
    // Rows whose id is "-1" get generated ids 1, 2, 3… in order. For example, rows (-1,A), (7,B),
    // (-1,C) give the ids 1, 7 and 2. A later row whose id is already taken is dropped by AddItem.
    int running = 0;
    for (; !rs.eof(); rs.next()) {
        // Column 0 holds the id and column 1 the label.
        const QString id = QString::fromStdString(rs.fieldAsString(0));
        const QString label = QString::fromStdString(rs.fieldAsString(1));
        if (id == QLatin1String("-1"))
            AddItem(label, QString::number(++running));
        else
            AddItem(label, id);
    }
    rs.close();
}

bool ICLComboBox::isItemChecked(int index) const
{
    // item() gives null for an out-of-range index, so such an index reads as unchecked.
    const QStandardItem *item = m_model->item(index);
    return item && item->checkState() == Qt::Checked;
}

void ICLComboBox::setItemChecked(int index, bool checked)
{
    if (QStandardItem *item = m_model->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ICLComboBox::CheckId(const QString &id)
{
    // An index in m_idItems is also the model row, because AddItem appends to both together. An
    // unknown id does nothing.
    const qsizetype i = m_idItems.indexOf(id);
    if (i >= 0)
        setItemChecked(int(i), true);
}

void ICLComboBox::CheckIds(const QString &ids)
{
    if (ids.isEmpty())
        return;
    // Parsing stops at the first empty part, so "3,,5" checks only 3. Unknown ids are skipped.
    for (const QString &id : ids.split(QLatin1Char(','))) {
        if (id.isEmpty())
            break;
        CheckId(id);
    }
}

bool ICLComboBox::IsIdChecked(const QString &id) const
{
    const qsizetype i = m_idItems.indexOf(id);
    return i >= 0 && isItemChecked(int(i));
}

void ICLComboBox::SetAllChecked(bool checked)
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        setItemChecked(i, checked);
}

QString ICLComboBox::CheckedIds() const
{
    QStringList ids;
    // The loop is bounded by both sizes, so a row without an id is never read.
    for (int i = 0; i < m_model->rowCount() && i < m_idItems.size(); ++i) {
        if (isItemChecked(i))
            ids.append(m_idItems.at(i));
    }
    return ids.join(QLatin1Char(','));
}

QString ICLComboBox::CheckedLabels() const
{
    QString labels;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (isItemChecked(i))
            labels += m_model->item(i)->text() + QLatin1String("\r\n");
    }
    return labels;
}

QString ICLComboBox::displayText() const
{
    QStringList labels;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (isItemChecked(i))
            labels.append(m_model->item(i)->text());
    }
    // When nothing is checked this is empty, so the closed combo shows a blank field.
    return labels.join(QLatin1String(", "));
}

void ICLComboBox::applyNoneRule()
{
    // The "-1" item is an exclusive choice. When it is checked, every other item is unchecked and
    // it stays checked. Otherwise nothing changes.
    if (!IsIdChecked(QStringLiteral("-1")))
        return;
    SetAllChecked(false);
    CheckId(QStringLiteral("-1"));
}

void ICLComboBox::showPopup()
{
    QAbstractItemView *list = view();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < m_model->rowCount(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(m_model->item(i)->text()));
    // The width needed is the widest label, plus the check indicator, the scrollbar, the frame on
    // both sides and 24 px. For example, 200 + 13 + 16 + 2×1 + 24 = 255.
    const int wanted = widest + style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list)
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 2 * list->frameWidth()
        + 24;
    // Qt places and sizes the popup first; it is only widened afterwards.
    QComboBox::showPopup();
    QWidget *popup = list->window();
    // If the list has no window apart from the combo's own, resizing it would resize that window,
    // so nothing is done. Nothing is done either when the popup is already wide enough.
    if (popup == window() || popup->width() >= wanted)
        return;
    QRect area = popup->geometry();
    area.setWidth(wanted);
    if (QScreen *screen = popup->screen()) {
        const QRect avail = screen->availableGeometry();
        // A popup that runs past the screen's right edge is shifted left, then its width is capped
        // to the available width.
        if (area.right() > avail.right())
            area.moveRight(qMax(avail.left() + area.width() - 1, avail.right()));
        if (area.width() > avail.width())
            area.setWidth(avail.width());
    }
    popup->setGeometry(area);
}

void ICLComboBox::toggleByOperator(int index)
{
    // This rejects -1, which the key path passes when the view has no current index.
    if (index < 0 || index >= m_model->rowCount())
        return;
    setItemChecked(index, !isItemChecked(index));
    // clickCheckBox is emitted only for toggles made by the operator, never for setItemChecked or
    // the Check* methods.
    emit clickCheckBox(index);
}

bool ICLComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()->viewport()) {
        // Toggle on release and eat it, so the list stays open for further choices.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = view()->indexAt(mouse->position().toPoint());
            if (index.isValid() && mouse->button() == Qt::LeftButton)
                toggleByOperator(index.row());
            // Every release over the list is consumed, even one off an item or with another
            // button.
            return true;
        }
    } else if (watched == view() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter) {
            // An invalid current index gives row -1, which toggleByOperator ignores.
            toggleByOperator(view()->currentIndex().row());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ICLComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The edit-field rectangle gives the width the label is elided to.
    const QRect textRect
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The joined labels are cut with an ellipsis to fit. qMax keeps a negative width from reaching
    // elidedText.
    option.currentText
        = fontMetrics().elidedText(displayText(), Qt::ElideRight, qMax(0, textRect.width()));
    // The painted label never has an icon.
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ICLComboBox::wheelEvent(QWheelEvent *event)
{
    // Ignoring the wheel without calling the base keeps the check states as they are and lets the
    // event go to the parent.
    event->ignore();
}

void ICLComboBox::updateToolTip()
{
    // The tooltip shows the full list even when the painted text is elided.
    setToolTip(displayText());
}

} // namespace quorvel
