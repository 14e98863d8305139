/*
 * Routes every message box and file dialog through static calls that share one process-wide state:
 * the test-mode flag, the queues of canned button answers and file names, the log of requests, and
 * the application caption. In normal mode each call builds and runs the Qt dialog. In test mode it
 * records a Request and returns a queued answer instead. Button answers and file names come from
 * separate queues, so a queued button is never consumed by a file dialog. reset empties the queues
 * and the log but keeps the mode and the caption.
 */
#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QQueue>

namespace quorvel {

namespace {

struct DialogState
{
    bool testMode = false;
    QQueue<Dialogs::Button> answers;
    QQueue<QString> fileNames;
    QList<Dialogs::Request> requests;
    QString caption = QStringLiteral("Quorvel");
};

// A function-local static, so the state is created on first use and shared by every call.
DialogState &state()
{
    static DialogState s;
    return s;
}

// In test mode: the next queued file name, or a cancelled dialog.
QString answerFile(Dialogs::Request request)
{
    DialogState &s = state();
    request.fileAnswer = s.fileNames.isEmpty() ? QString() : s.fileNames.dequeue();
    s.requests.append(request);
    return request.fileAnswer;
}

} // namespace

Dialogs::Button Dialogs::message(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
    const QString &text, Buttons buttons, Button defaultButton, const QString &details)
{
    DialogState &s = state();
    if (s.testMode) {
        Request r;
        r.kind = Request::Message;
        r.icon = icon;
        r.caption = caption;
        r.text = text;
        r.details = details;
        r.buttons = buttons;
        if (!s.answers.isEmpty()) {
            // A queued answer is used as it is, even when it is not one of the box's buttons.
            r.answer = s.answers.dequeue();
        } else if (defaultButton != QMessageBox::NoButton) {
            r.answer = defaultButton;
        } else {
            // The lowest button of the set, as a box with no default would focus first.
            for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1) {
                if (buttons.testFlag(Button(b))) {
                    r.answer = Button(b);
                    break;
                }
            }
        }
        s.requests.append(r);
        return r.answer;
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    // Texts may carry data typed by operators or returned by the server: never markup.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int result = box.exec();
    // exec returns the standard button that was pressed, cast back to the enum here.
    return Button(result);
}

void Dialogs::information(QWidget *parent, const QString &caption, const QString &text)
{
    message(parent, QMessageBox::Information, caption, text);
}

void Dialogs::warning(QWidget *parent, const QString &caption, const QString &text)
{
    message(parent, QMessageBox::Warning, caption, text);
}

void Dialogs::error(QWidget *parent, const QString &caption, const QString &text)
{
    message(parent, QMessageBox::Critical, caption, text);
}

Dialogs::Button Dialogs::question(QWidget *parent, const QString &caption, const QString &text,
    Buttons buttons, Button defaultButton)
{
    return message(parent, QMessageBox::Question, caption, text, buttons, defaultButton);
}

void Dialogs::showError(const QString &text)
{
    // The active window becomes the parent so the box sits over what the operator was using; the
    // box carries the application caption.
    message(QApplication::activeWindow(), QMessageBox::Critical, applicationCaption(), text);
}

QString Dialogs::getSaveFileName(
    QWidget *parent, const QString &caption, const QString &proposed, const QString &filter)
{
    if (state().testMode) {
        Request r;
        r.kind = Request::SaveFile;
        r.caption = caption;
        r.text = proposed;
        r.filter = filter;
        return answerFile(r);
    }
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString Dialogs::getOpenFileName(
    QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (state().testMode) {
        Request r;
        r.kind = Request::OpenFile;
        r.caption = caption;
        r.text = folder;
        r.filter = filter;
        return answerFile(r);
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString Dialogs::getExistingDirectory(
    QWidget *parent, const QString &caption, const QString &folder)
{
    if (state().testMode) {
        Request r;
        r.kind = Request::Directory;
        r.caption = caption;
        r.text = folder;
        return answerFile(r);
    }
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

QString Dialogs::applicationCaption()
{
    return state().caption;
}

void Dialogs::setApplicationCaption(const QString &caption)
{
    state().caption = caption;
}

void Dialogs::setTestMode(bool on)
{
    state().testMode = on;
}

bool Dialogs::testMode()
{
    return state().testMode;
}

void Dialogs::queueAnswer(Button answer)
{
    state().answers.enqueue(answer);
}

void Dialogs::queueFileName(const QString &fileName)
{
    state().fileNames.enqueue(fileName);
}

const QList<Dialogs::Request> &Dialogs::requests()
{
    return state().requests;
}

Dialogs::Request Dialogs::lastRequest()
{
    const QList<Request> &r = state().requests;
    // With nothing logged, this returns a default Request of kind Message with no answer, so a
    // check never reads past an empty log.
    return r.isEmpty() ? Request() : r.last();
}

void Dialogs::reset()
{
    DialogState &s = state();
    s.answers.clear();
    s.fileNames.clear();
    s.requests.clear();
}

} // namespace quorvel
