/*
 * A line edit masked to dd/MM/yyyy with a calendar button at its trailing end. Both typing and
 * picking a day emit dateChanged. The calendar popup is created on first use and then reused. Each
 * time it is shown, it is preset to the field's date or to today, and placed below the field, or
 * above it when there is no room below, within the screen. date and setDate convert between the
 * masked text and QDate.
 */
#include "client_ui/IDateEdit.h"

#include "client_ui/DateUtils.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace quorvel {

namespace {

// A small calendar drawn in the palette's colours, for desktops without an icon theme.
QIcon drawnCalendarIcon(const QPalette &palette)
{
    // The icon gets three sizes, 16, 24 and 32 px, so it stays sharp at each. Every shape is drawn
    // on a 16-unit grid scaled by u; at 32 px u is 2.
    QIcon icon;
    for (int size : { 16, 24, 32 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal u = size / 16.0;
        // The page outline is 13×12 units at (1.5, 2.5). At 32 px that is 26×24 px at (3, 5).
        const QRectF page(1.5 * u, 2.5 * u, 13 * u, 12 * u);
        const QColor ink = palette.color(QPalette::Text);
        p.setPen(QPen(ink, u));
        p.setBrush(palette.color(QPalette::Base));
        p.drawRoundedRect(page, 1.5 * u, 1.5 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(palette.color(QPalette::Highlight));
        // The header band, in the highlight colour, is 3 units tall and inset half a unit inside
        // the page.
        p.drawRect(QRectF(page.left() + 0.5 * u, page.top() + 0.5 * u, page.width() - u, 3 * u));
        p.setBrush(ink);
        // Two rows of three 2×2-unit squares, at x 4, 7, 10 and y 8, 11 units.
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF((4 + 3 * col) * u, (8 + 3 * row) * u, 2 * u, 2 * u));
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

IDateEdit::IDateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Each 9 takes an optional digit and the slashes are fixed. The "; " part shows unfilled
    // positions as spaces.
    setInputMask(QStringLiteral("99/99/9999; "));
    // The theme's calendar icon is used, or the drawn one when the theme has none.
    QIcon icon = QIcon::fromTheme(QStringLiteral("x-office-calendar"));
    if (icon.isNull())
        icon = drawnCalendarIcon(palette());
    m_pick = addAction(icon, QLineEdit::TrailingPosition);
    m_pick->setToolTip(tr("Calendrier"));
    connect(m_pick, &QAction::triggered, this, &IDateEdit::showCalendar);
    // textEdited fires only for the operator's edits, not for setText. setDate therefore emits
    // nothing, and the calendar's click handler emits dateChanged itself.
    connect(this, &QLineEdit::textEdited, this, &IDateEdit::dateChanged);
}

void IDateEdit::changeEvent(QEvent *event)
{
    // The operator may switch the language while the field is shown.
    if (event->type() == QEvent::LanguageChange)
        m_pick->setToolTip(tr("Calendrier"));
    QLineEdit::changeEvent(event);
}

QString IDateEdit::dateText() const
{
    // text() would drop the mask's blanks ("//"); the field's own text keeps them.
    return displayText();
}

void IDateEdit::setDateText(const QString &text)
{
    // At most 10 characters are kept, the length of dd/MM/yyyy.
    setText(text.left(10));
}

bool IDateEdit::isEmpty() const
{
    // The displayed text, blanks included, is compared with EmptyMask.
    return dateText() == QLatin1String(EmptyMask);
}

QDate IDateEdit::date() const
{
    // A text that IsValidDate rejects gives a null QDate.
    if (!IsValidDate(dateText()))
        return QDate();
    return QDate::fromString(dateText(), QStringLiteral("dd/MM/yyyy"));
}

void IDateEdit::setDate(const QDate &date)
{
    // An invalid date clears the field back to the blank mask.
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QSize IDateEdit::sizeHint() const
{
    // Room for "00/00/0000", the frame and the calendar button, and no more.
    const QFontMetrics fm = fontMetrics();
    const int text = fm.horizontalAdvance(QStringLiteral("00/00/00000"));
    // The button takes the style's small icon size plus 12 px. Another 16 px are added for the
    // frame.
    const int button = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 12;
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(text + button + 16);
    return hint;
}

QSize IDateEdit::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout cannot squeeze the field below the room for a full
    // date.
    return sizeHint();
}

void IDateEdit::showCalendar()
{
    // The calendar is created once, as a child of the field, so it is destroyed with the field.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        // As a Qt::Popup it closes when the operator clicks outside it.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(false);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate picked) {
            setDate(picked);
            m_calendar->hide();
            emit dateChanged();
        });
        // Activation only hides the calendar; only a click writes the date and emits.
        connect(m_calendar, &QCalendarWidget::activated, m_calendar, &QWidget::hide);
    }
    const QDate current = date();
    // With no valid date in the field, the calendar opens on today.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    // The calendar is sized before its height is used for placement.
    m_calendar->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (QScreen *screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        // When the calendar would pass the screen's bottom, it opens above the field's top edge.
        if (pos.y() + m_calendar->height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
        // x is clamped so the whole calendar stays within the available width.
        pos.setX(qBound(avail.left(), pos.x(), avail.right() - m_calendar->width()));
    }
    m_calendar->move(pos);
    m_calendar->show();
    m_calendar->setFocus();
}

} // namespace quorvel
