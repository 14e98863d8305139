/*
 * Provides the emphasized, full-width heading label placed at the top of working windows, and a
 * lookup that finds such a heading inside a given window.
 */
#include "client_common/TCaptionPanel.h"

namespace quorvel {

TCaptionPanel::TCaptionPanel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("LMDCaptionPanel1"));
    setProperty("quorvelRole", QStringLiteral("captionPanel"));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    // The minimum height is the font's line height plus 20 pixels of padding: a 16-pixel line
    // gives 36.
    setMinimumHeight(fontMetrics().height() + 20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Plain text, so a caption that contains "<" is never parsed as markup.
    setTextFormat(Qt::PlainText);
}

QWidget *TCaptionPanel::find(const QWidget *window)
{
    if (!window)
        return nullptr;
    // The search tries a real caption panel first, then any descendant whose object name contains
    // "CaptionPanel". Callers therefore get a plain QWidget and read or write its "text" property.
    if (auto *panel = window->findChild<TCaptionPanel *>())
        return panel;
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (w->objectName().contains(QLatin1String("CaptionPanel")))
            return w;
    return nullptr;
}

} // namespace quorvel
