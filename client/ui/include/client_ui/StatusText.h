#pragma once

#include <QString>

#include <functional>

namespace quorvel {

// The status-bar text of the client: list windows write their counts and outcomes here, the
// main window shows it in the first panel of its status bar. The main window registers the
// hook that shows it; without one the text is only remembered.
using StatusTextHook = std::function<void(const QString &text)>;

void SetStatusText(const QString &text);
// The text last set.
QString StatusText();
// Registers (or, with an empty hook, removes) the function that shows the text.
void SetStatusTextHook(StatusTextHook hook);

} // namespace quorvel
