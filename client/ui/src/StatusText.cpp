/*
 * Keeps the last status text in one static record and passes each new text to an optional hook,
 * which SetStatusTextHook replaces.
 */
#include "client_ui/StatusText.h"

namespace quorvel {

namespace {

struct StatusState
{
    QString text;
    StatusTextHook hook;
};

StatusState &state()
{
    static StatusState s;
    return s;
}

} // namespace

void SetStatusText(const QString &text)
{
    StatusState &s = state();
    s.text = text;
    if (s.hook)
        s.hook(text);
}

QString StatusText()
{
    return state().text;
}

void SetStatusTextHook(StatusTextHook hook)
{
    state().hook = std::move(hook);
}

} // namespace quorvel
