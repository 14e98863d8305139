#pragma once

#include <QDate>
#include <QLineEdit>

class QAction;
class QCalendarWidget;

namespace quorvel {

// A date field typed as "dd/mm/yyyy" through an input mask; an empty field reads as the
// empty mask "  /  /    ". A button in the field opens a calendar to pick the date.
class IDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr const char *EmptyMask = "  /  /    ";

    explicit IDateEdit(QWidget *parent = nullptr);

    // The field as the operator sees it, blanks included: "05/03/2024" or "  /  /    ".
    QString dateText() const;
    // Puts a "dd/mm/yyyy" text (a time after it is dropped) into the field.
    void setDateText(const QString &text);
    bool isEmpty() const;

    // The date shown; invalid when the field does not hold a real date.
    QDate date() const;
    void setDate(const QDate &date);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The operator changed the date (typing or the calendar).
    void dateChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showCalendar();

    QCalendarWidget *m_calendar = nullptr;
    QAction *m_pick = nullptr;
};

} // namespace quorvel
