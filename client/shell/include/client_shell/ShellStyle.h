#pragma once

class QApplication;

namespace quorvel {

// The client's look: Qt's Fusion style with a light, calm palette and a few rules for the
// navigation bar, the caption panels and the status bar.
class ShellStyle
{
public:
    static void apply(QApplication &app);
};

} // namespace quorvel
