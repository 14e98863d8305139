#pragma once

#include "client_shell/WorkingWindows.h"
#include "client_ui/IForm.h"

class QLabel;

namespace quorvel {

class TCaptionPanel;

// Stands in for a working window that has no content yet: its caption panel and title,
// docked and reachable like the others, so navigation already works.
class TFPendingWindow : public IForm
{
    Q_OBJECT

public:
    explicit TFPendingWindow(WindowKind kind, QWidget *parent = nullptr);

    WindowKind kind() const { return m_kind; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    WindowKind m_kind;
    TCaptionPanel *m_caption;
    QLabel *m_title;
};

} // namespace quorvel
