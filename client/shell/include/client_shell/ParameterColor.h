#pragma once

#include <QColor>
#include <QString>

namespace quorvel {

// A colour value of the PARAMETERS table (the campaign colours), stored as text: a colour name
// ("clGreen", "clSkyBlue") or a number in decimal or "$" hexadecimal holding 0x00BBGGRR, the
// form the rows of existing databases hold.
class ParameterColor
{
public:
    // Throws std::runtime_error for a text that is neither, the empty text included.
    static QColor fromString(const QString &text);
};

} // namespace quorvel
