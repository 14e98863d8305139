#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QTimer;

// A read-only view of the gateway's log that follows it: lines written after it opened are
// added as they come, and a file rewritten from its start (or removed) is shown anew.
class TLogViewer : public QDialog
{
    Q_OBJECT

public:
    // How often the file is looked at.
    static constexpr int PollMilliseconds = 500;

    explicit TLogViewer(const QString &logPath, QWidget *parent = nullptr);

    const QString &logPath() const { return m_path; }
    QPlainTextEdit *textView() const { return m_text; }
    QLabel *statusLabel() const { return m_status; }

public slots:
    // Reads what is new in the file.
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void showMissing();

    QString m_path;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_status = nullptr;
    QTimer *m_timer = nullptr;
    qint64 m_offset = 0; // bytes of the file already shown
    bool m_missing = false;
    QByteArray m_pending; // the start of a line not yet ended
};
