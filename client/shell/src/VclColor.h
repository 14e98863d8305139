#pragma once

#include <QColor>
#include <QString>

// Colours stored as text in PARAMETERS, written the way the original toolkit writes them: a
// colour name ("clGreen", "clSkyBlue") or a number in decimal or "$" hexadecimal holding
// 0x00BBGGRR.
class VclColor
{
public:
    // Throws std::runtime_error for a text that is neither, the empty text included.
    static QColor fromString(const QString &text);
};
