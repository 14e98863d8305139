/*
 * Checks and converts the client's "dd/mm/yyyy" date texts and reads integers from text.
 * IsValidDate reads the day, month and year as fixed-width digit fields at positions 0, 3 and 6,
 * then checks them against the month's length. DateToSql reorders the same fields, and the other
 * helpers format a QDate for file names or fall back to 0 for text that is no number.
 */
#include "client_ui/DateUtils.h"

#include "client_ui/IDateEdit.h"

namespace quorvel {

namespace {

// The number written with digits only at text[from, from + length); -1 when it is not one.
int digitsAt(const QString &text, int from, int length)
{
    int value = 0;
    for (int i = from; i < from + length; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

bool IsValidDate(const QString &text)
{
    // At least ten characters are needed so the fixed positions read below stay inside the text; a
    // leading space is rejected.
    if (text.size() < 10 || text.startsWith(QLatin1Char(' ')))
        return false;
    const int day = digitsAt(text, 0, 2);
    const int month = digitsAt(text, 3, 2);
    const int year = digitsAt(text, 6, 4);
    if (day < 0 || month < 0 || year < 0)
        return false;
    if (year < 1899 || year > 9999 || month < 1 || month > 12)
        return false;
    static const int monthDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Gregorian rule: 2000 is a leap year and 1900 is not, so February 1900 has 28 days here.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month == 2 && leap ? 29 : monthDays[month - 1];
    return day >= 1 && day <= last;
}

bool IsValidDate(const IDateEdit *edit)
{
    return edit && IsValidDate(edit->dateText());
}

QString DateToSql(const QString &text)
{
    return text.mid(6, 4) + QLatin1Char('-') + text.mid(3, 2) + QLatin1Char('-') + text.mid(0, 2);
}

QString DateToFileStamp(const QDate &date)
{
    return QStringLiteral("%1_%2_%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// Surrounding spaces are ignored, so " 42 " gives 42, while "4x" or an empty text gives 0.
int StrToIntZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace quorvel
