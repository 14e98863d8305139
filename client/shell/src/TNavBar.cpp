/*
 * A vertical navigation bar that stacks bold group labels and checkable tool buttons in one
 * layout, and keeps each under its name so later calls can find it again. All buttons share one
 * exclusive button group, so checking one unchecks the one checked before, and a click is passed
 * on as itemClicked with that button's name. Items and groups are added in display order, then
 * finish is called once so they pack at the top. setText, setCurrentItem and currentItem find
 * widgets by name, and neededWidth reports the width the widest entry asks for.
 */
#include "client_shell/TNavBar.h"

#include <QButtonGroup>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

TNavBar::TNavBar(QWidget *parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
    , m_buttons(new QButtonGroup(this))
{
    setProperty("quorvelRole", QStringLiteral("navBar"));
    setFrameShape(QFrame::NoFrame);
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(2);
    m_buttons->setExclusive(true);
}

QLabel *TNavBar::addGroup(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setProperty("quorvelRole", QStringLiteral("navGroup"));
    QFont f = label->font();
    f.setWeight(QFont::Bold);
    label->setFont(f);
    // Ten pixels of space go before every group except the first, so the first group sits right at
    // the top margin.
    if (!m_groups.isEmpty())
        m_layout->addSpacing(10);
    m_layout->addWidget(label);
    m_groups.insert(name, label);
    return label;
}

QToolButton *TNavBar::addItem(const QString &name, const QString &text, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setProperty("quorvelRole", QStringLiteral("navItem"));
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(32);
    m_buttons->addButton(button);
    m_layout->addWidget(button);
    m_items.insert(name, button);
    m_order << name;
    // The name is captured by value, so the signal carries the name the button was added with.
    connect(button, &QToolButton::clicked, this, [this, name] { emit itemClicked(name); });
    return button;
}

void TNavBar::finish()
{
    // The stretch after the last entry takes the spare height. Entries added after this call would
    // land below it, at the bottom of the bar.
    m_layout->addStretch(1);
}

void TNavBar::setText(const QString &name, const QString &text)
{
    // Items are looked up before groups, so when an item and a group share a name, only the item's
    // text changes.
    if (QToolButton *b = m_items.value(name)) {
        b->setText(text);
        b->setToolTip(text);
    } else if (QLabel *l = m_groups.value(name)) {
        l->setText(text);
    }
}

void TNavBar::setCurrentItem(const QString &name)
{
    if (QToolButton *b = m_items.value(name)) {
        b->setChecked(true);
        return;
    }
    // No item for this view: none is shown checked.
    m_buttons->setExclusive(false);
    for (QToolButton *b : std::as_const(m_items))
        b->setChecked(false);
    m_buttons->setExclusive(true);
}

QString TNavBar::currentItem() const
{
    auto *b = m_buttons->checkedButton();
    // This is an empty string when no button is checked, as after setCurrentItem with an unknown
    // name.
    return b ? b->objectName() : QString();
}

int TNavBar::neededWidth() const
{
    const QMargins m = m_layout->contentsMargins();
    int w = 0;
    for (QToolButton *b : std::as_const(m_items))
        w = qMax(w, b->sizeHint().width());
    for (QLabel *l : std::as_const(m_groups))
        w = qMax(w, l->sizeHint().width());
    // This is the widest size hint plus the side margins. For example, a widest button of 140
    // pixels gives 140 + 8 + 8 = 156.
    return w + m.left() + m.right();
}

} // namespace quorvel
