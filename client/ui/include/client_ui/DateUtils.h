#pragma once

#include <QDate>
#include <QString>

namespace quorvel {

class IDateEdit;

// Date and number helpers of the client. Dates are shown and typed "dd/mm/yyyy".

// True for a real date "dd/mm/yyyy" with 1899 <= year <= 9999; false for the empty mask
// "  /  /    ", a text starting with a blank, and anything else.
bool IsValidDate(const QString &text);
bool IsValidDate(const IDateEdit *edit);
// "dd/mm/yyyy" -> "yyyy-mm-dd" (characters moved, not checked).
QString DateToSql(const QString &text);
// "5_3_2011": day, month and year without leading zeros.
QString DateToFileStamp(const QDate &date);
// The integer the text denotes; 0 when it is none.
int StrToIntZero(const QString &text);

} // namespace quorvel
