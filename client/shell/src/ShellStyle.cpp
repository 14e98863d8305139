/*
 * Sets the application-wide look once at start-up: a Fusion-based proxy style, a fixed light
 * palette, a minimum font size, and a style sheet whose rules reach the client's own widgets
 * through their quorvelRole property.
 */
#include "client_shell/ShellStyle.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

// Q_INIT_RESOURCE only works outside a namespace.
static void initShellResources()
{
    // Registers the compiled resources named shell, so their files can be reached under ":/"
    // paths.
    Q_INIT_RESOURCE(shell);
}

namespace quorvel {

namespace {

// Fusion, without the icons some desktops put on dialog buttons (a lone "OK" reads better).
class QuorvelStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style it wraps.
    QuorvelStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

void ShellStyle::apply(QApplication &app)
{
    initShellResources();
    // The application takes ownership of the style. The palette is set only after it, because
    // switching styles sets the palette back to the style's own colours.
    app.setStyle(new QuorvelStyle);

    QPalette p;
    const QColor window(0xf4, 0xf6, 0xf8), text(0x1f, 0x29, 0x33), accent(0x2f, 0x6f, 0xb0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf9, 0xfb));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xfa, 0xfb, 0xfc));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x94, 0x9e));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0xa3, 0xad));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0xa3, 0xad));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9a, 0xa3, 0xad));
    app.setPalette(p);

    // A readable size whatever the desktop gives.
    QFont f = app.font();
    // pointSizeF is -1 for a font sized in pixels, so such a font is left alone; a size of 7.5
    // points is raised to 9.
    if (f.pointSizeF() > 0 && f.pointSizeF() < 9)
        f.setPointSizeF(9);
    app.setFont(f);

    // Rules keyed on quorvelRole apply only to widgets that carry that dynamic property with the
    // matching value (navBar, navGroup, navItem, captionPanel, emptyState). Style sheet colours
    // there take precedence over the palette set above.
    app.setStyleSheet(QStringLiteral(R"(
QFrame[quorvelRole="navBar"] {
    background: #e9edf2;
}
QMenuBar {
    background: #fbfcfd;
    border-bottom: 1px solid #d3dae2;
    padding: 2px 4px;
}
QMenuBar::item {
    padding: 4px 10px;
    border-radius: 4px;
}
QMenuBar::item:selected {
    background: #dce3ec;
}
QLabel[quorvelRole="navGroup"] {
    color: #5a6673;
    padding: 6px 6px 2px 6px;
}
QToolButton[quorvelRole="navItem"] {
    text-align: left;
    padding: 5px 10px 5px 8px;
    border: none;
    border-radius: 5px;
    color: #1f2933;
}
QToolButton[quorvelRole="navItem"]:hover {
    background: #dce3ec;
}
QToolButton[quorvelRole="navItem"]:checked {
    background: #cfdff1;
    color: #163f6e;
}
QLabel[quorvelRole="captionPanel"] {
    background: white;
    color: #1f2933;
    padding: 0px 12px;
    border-bottom: 1px solid #d9dfe6;
}
QLabel[quorvelRole="emptyState"] {
    color: #8a949e;
}
QStatusBar {
    background: #e9edf2;
    border-top: 1px solid #d3dae2;
}
QStatusBar::item {
    border: none;
}
QStatusBar QLabel {
    padding: 2px 8px;
}
QSplitter::handle {
    background: #d3dae2;
}
)"));
}

} // namespace quorvel
