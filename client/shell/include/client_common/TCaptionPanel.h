#pragma once

#include <QLabel>

namespace quorvel {

// The title band at the top of every working window. Its text starts with one blank (the
// main window sees to that after a change of language); the band shows it with its own
// padding, so the blank never shows as an indent.
class TCaptionPanel : public QLabel
{
    Q_OBJECT

public:
    explicit TCaptionPanel(const QString &text = {}, QWidget *parent = nullptr);

    // The caption panel of a working window: a TCaptionPanel, or else a child whose object
    // name contains "CaptionPanel"; nullptr when it has none.
    static QWidget *find(const QWidget *window);
};

} // namespace quorvel
