/*
 * A dialog that shows a log file and follows it as it grows, by polling it on a timer rather than
 * watching it. Each refresh() reads only the bytes added since the last offset and appends whole
 * lines, holding back a trailing partial line in m_pending until its newline arrives. A missing
 * file, or one that has become shorter, resets the offset, the pending bytes and the shown text.
 * The status label shows either the path or the missing-file message, and retranslateUi() rebuilds
 * whichever one applies after a language change.
 */
#include "configurator/TLogViewer.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

TLogViewer::TLogViewer(const QString &logPath, QWidget *parent)
    : QDialog(parent)
    , m_path(logPath)
{
    setObjectName(QStringLiteral("TLogViewer"));
    resize(720, 420);
    auto *layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("logStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("logText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_status);
    // The stretch factor of 1 gives the text area all the extra height, so the label and the
    // buttons keep their natural size.
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);

    m_timer = new QTimer(this);
    m_timer->setInterval(PollMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &TLogViewer::refresh);
    m_timer->start();
    // The translated texts are set before the first refresh(), which may replace the status with
    // the missing-file message.
    retranslateUi();
    // Reading once now fills the view at opening rather than after the first timer tick.
    refresh();
}

void TLogViewer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TLogViewer::retranslateUi()
{
    setWindowTitle(tr("Journal du service SMS"));
    m_text->setAccessibleName(tr("Journal du service SMS"));
    // The status is chosen from m_missing, so a language change while the file is absent keeps the
    // missing-file message instead of putting the path back.
    if (m_missing)
        showMissing();
    else
        m_status->setText(m_path);
}

void TLogViewer::showMissing()
{
    m_status->setText(tr("Le journal %1 n'existe pas encore : il apparaîtra ici dès que le "
                         "service SMS l'aura écrit.")
                          .arg(m_path));
}

void TLogViewer::refresh()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The reset and the message happen only on the change to missing, so each tick while the
        // file stays absent does nothing more.
        if (!m_missing) {
            m_missing = true;
            m_text->clear();
            m_offset = 0;
            m_pending.clear();
            showMissing();
        }
        return;
    }
    if (m_missing) {
        m_missing = false;
        m_status->setText(m_path);
    }
    const qint64 size = file.size();
    if (size < m_offset) {
        // Rewritten shorter (or replaced): show it from its start again.
        m_text->clear();
        m_offset = 0;
        m_pending.clear();
    }
    if (size == m_offset)
        return;
    // Bytes before m_offset are already shown (or held in m_pending), so reading starts there.
    file.seek(m_offset);
    QByteArray chunk = m_pending + file.read(size - m_offset);
    m_offset = size;
    // Worked example: m_pending "ab" plus a read of "c\nde" gives chunk "abc\nde"; lastBreak is 3,
    // "de" is kept as pending and "abc" is appended.
    const qsizetype lastBreak = chunk.lastIndexOf('\n');
    if (lastBreak < 0) {
        m_pending = chunk;
        return;
    }
    m_pending = chunk.mid(lastBreak + 1);
    // The final newline is dropped because appendPlainText() starts a new block of its own, and
    // keeping it would add an empty line.
    chunk.truncate(lastBreak);
    if (chunk.endsWith('\r'))
        chunk.chop(1);
    QScrollBar *bar = m_text->verticalScrollBar();
    // The position is checked before appending, because the append raises the maximum.
    const bool atEnd = bar->value() == bar->maximum();
    m_text->appendPlainText(
        QString::fromUtf8(chunk).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Follows the end unless the operator scrolled up to read.
    if (atEnd)
        bar->setValue(bar->maximum());
}
