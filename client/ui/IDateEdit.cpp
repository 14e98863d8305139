/*
 * A one-line date field for "dd/mm/yyyy" with an input mask and a trailing calendar button. The
 * text, blanks included, is the stored value; date and setDate convert it through IsValidDate and
 * the "dd/MM/yyyy" format. The signal dateChanged fires on user typing and on a pick from the
 * calendar popup, which is created on first use and reused after that.
 */
#include "IDateEdit.h"

#include "DateUtils.h"

#include <QAction>
#include <QCalendarWidget>
#include <QScreen>
#include <QStyle>

IDateEdit::IDateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Every digit is optional and an unfilled position shows as a space, so an empty field reads
    // as slashes and blanks.
    setInputMask(QStringLiteral("99/99/9999; "));
    QIcon icon = QIcon::fromTheme(QStringLiteral("x-office-calendar"));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ArrowDown);
    QAction *pick = addAction(icon, QLineEdit::TrailingPosition);
    pick->setToolTip(tr("Calendrier"));
    connect(pick, &QAction::triggered, this, &IDateEdit::showCalendar);
    // textEdited fires only for user edits, so setText and setDate do not emit dateChanged.
    connect(this, &QLineEdit::textEdited, this, &IDateEdit::dateChanged);
}

QString IDateEdit::dateText() const
{
    // text() would drop the mask's blanks ("//"); the field's own text keeps them.
    return displayText();
}

void IDateEdit::setDateText(const QString &text)
{
    // Longer input is cut to the ten characters of "dd/mm/yyyy".
    setText(text.left(10));
}

bool IDateEdit::isEmpty() const
{
    return dateText() == QLatin1String(EmptyMask);
}

QDate IDateEdit::date() const
{
    if (!IsValidDate(dateText()))
        return QDate();
    return QDate::fromString(dateText(), QStringLiteral("dd/MM/yyyy"));
}

void IDateEdit::setDate(const QDate &date)
{
    // An invalid date clears the field down to the bare mask.
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QSize IDateEdit::sizeHint() const
{
    // Room for "00/00/0000", the frame and the calendar button, and no more.
    const QFontMetrics fm = fontMetrics();
    const int text = fm.horizontalAdvance(QStringLiteral("00/00/00000"));
    const int button = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 12;
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(text + button + 16);
    return hint;
}

QSize IDateEdit::minimumSizeHint() const
{
    // Returning the full hint stops layouts from squeezing the field below it.
    return sizeHint();
}

void IDateEdit::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(false);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate picked) {
            setDate(picked);
            m_calendar->hide();
            emit dateChanged();
        });
        connect(m_calendar, &QCalendarWidget::activated, m_calendar, &QWidget::hide);
    }
    const QDate current = date();
    // With no valid date typed in, the calendar opens on today.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_calendar->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (QScreen *screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        if (pos.y() + m_calendar->height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
        // The popup is then shifted sideways so its full width stays on the available screen area.
        pos.setX(qBound(avail.left(), pos.x(), avail.right() - m_calendar->width()));
    }
    m_calendar->move(pos);
    m_calendar->show();
    m_calendar->setFocus();
}
