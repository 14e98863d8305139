#pragma once

#include <QPlainTextEdit>

namespace quorvel {

// The composer's message memo: a fixed-pitch text with its line numbers in a gutter on the
// left, and the emoticons (":)", ";)", ":-(" ...) shown in bold green.
class TMessageMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMessageMemo(QWidget *parent = nullptr);

    int gutterWidth() const;
    // Paints the gutter (called by the gutter widget).
    void paintGutter(QPaintEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateGutterWidth();
    void updateGutter(const QRect &rect, int dy);

    QWidget *m_gutter;
};

} // namespace quorvel
