/*
 * Turns a stored colour text into a QColor by trying, in order, the fixed colour names, a few
 * palette colour names, then a number. Every lookup ignores case, and the text is trimmed first.
 */
#include "client_shell/ParameterColor.h"

#include "core/IntegerText.h"

#include <QPalette>

#include <stdexcept>

namespace quorvel {

namespace {

struct Named
{
    const char *name;
    // Packed with red in the low byte and blue in the high byte, as fromBgr unpacks it.
    unsigned bgr;
};

const Named kNamed[] = {
    { "clBlack", 0x000000 },
    { "clMaroon", 0x000080 },
    { "clGreen", 0x008000 },
    { "clOlive", 0x008080 },
    { "clNavy", 0x800000 },
    { "clPurple", 0x800080 },
    { "clTeal", 0x808000 },
    { "clGray", 0x808080 },
    { "clSilver", 0xC0C0C0 },
    { "clRed", 0x0000FF },
    { "clLime", 0x00FF00 },
    { "clYellow", 0x00FFFF },
    { "clBlue", 0xFF0000 },
    { "clFuchsia", 0xFF00FF },
    { "clAqua", 0xFFFF00 },
    { "clLtGray", 0xC0C0C0 },
    { "clDkGray", 0x808080 },
    { "clWhite", 0xFFFFFF },
    { "clMoneyGreen", 0xC0DCC0 },
    { "clSkyBlue", 0xF0CAA6 },
    { "clCream", 0xF0FBFF },
    { "clMedGray", 0xA4A0A0 },
};

QColor fromBgr(unsigned bgr)
{
    // Swaps the byte order into QColor's red, green, blue: 0xF0CAA6 gives red 0xA6, green 0xCA,
    // blue 0xF0.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The few system colours a stored value may name, taken from the desktop's palette.
bool systemColor(const QString &name, QColor *out)
{
    // Colours come from a default-constructed QPalette, so they follow whatever that palette holds
    // at the time of the call rather than a fixed value.
    const QPalette p;
    if (name.compare(QLatin1String("clWindow"), Qt::CaseInsensitive) == 0)
        *out = p.color(QPalette::Base);
    else if (name.compare(QLatin1String("clWindowText"), Qt::CaseInsensitive) == 0)
        *out = p.color(QPalette::Text);
    else if (name.compare(QLatin1String("clBtnFace"), Qt::CaseInsensitive) == 0)
        *out = p.color(QPalette::Button);
    else if (name.compare(QLatin1String("clHighlight"), Qt::CaseInsensitive) == 0)
        *out = p.color(QPalette::Highlight);
    else if (name.compare(QLatin1String("clHighlightText"), Qt::CaseInsensitive) == 0)
        *out = p.color(QPalette::HighlightedText);
    else
        return false;
    return true;
}

} // namespace

QColor ParameterColor::fromString(const QString &text)
{
    const QString t = text.trimmed();
    for (const Named &n : kNamed)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return fromBgr(n.bgr);
    QColor c;
    if (systemColor(t, &c))
        return c;
    bool ok = false;
    qlonglong v = 0;
    // Besides "$" hexadecimal, a "0x" prefix is accepted too; anything else is read as decimal, so
    // "$0000FF" and "255" both give pure red.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Empty text, a bad digit, a negative value or one above 0xFFFFFF all throw; the message
    // quotes the text as given, before trimming.
    if (!ok || v < 0 || v > 0xFFFFFF)
        throw std::runtime_error(core::notAnIntegerMessage(text.toStdString()));
    return fromBgr(unsigned(v));
}

} // namespace quorvel
