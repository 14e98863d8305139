#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace quorvel {

// The splash window shown while start-up creates the windows: borderless, on top, centred,
// a status label and a progress bar over its picture.
class TFSplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TFSplashScreen(QWidget *parent = nullptr);

    QLabel *statusLabel() const { return m_label; }
    QProgressBar *progressBar() const { return m_progress; }

    void setStatus(const QString &text);
    void setProgress(int value);
    // Paints now: the event loop is not running yet during start-up.
    void repaintNow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    QProgressBar *m_progress;
};

} // namespace quorvel
