#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorvel {

// The one way the client asks the operator something through a modal box: message boxes and
// file dialogs. Normally each call shows the real dialog. In test mode nothing is shown: each
// call takes the next queued answer (or, with none queued, the default button / a cancelled
// file dialog) and is recorded, so a test can answer a window's questions and check them.
class Dialogs
{
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    // What a call asked; recorded in test mode.
    struct Request
    {
        enum Kind { Message, OpenFile, SaveFile, Directory };
        Kind kind = Message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption;
        QString text; // message text, or the proposed file name / folder
        QString details; // message boxes: the text under the box's details button
        QString filter; // file dialogs: the filter ("Fichiers Excel (*.xlsx)")
        Buttons buttons = QMessageBox::NoButton;
        Button answer = QMessageBox::NoButton;
        QString fileAnswer; // file dialogs: the chosen name, empty when cancelled
    };

    // Shows a message box; returns the button pressed (the Escape button when closed).
    // 'details', when not empty, is shown under the box's details button.
    static Button message(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
        const QString &text, Buttons buttons = QMessageBox::Ok,
        Button defaultButton = QMessageBox::NoButton, const QString &details = {});
    static void information(QWidget *parent, const QString &caption, const QString &text);
    static void warning(QWidget *parent, const QString &caption, const QString &text);
    static void error(QWidget *parent, const QString &caption, const QString &text);
    static Button question(QWidget *parent, const QString &caption, const QString &text,
        Buttons buttons = QMessageBox::Yes | QMessageBox::No,
        Button defaultButton = QMessageBox::NoButton);
    // The application's error box for an error that escaped an event handler.
    static void showError(const QString &text);

    // File dialogs; an empty result means cancelled. 'filter' uses Qt's form
    // ("Fichiers Excel (*.xlsx)"); 'proposed' is the file name (or path) offered.
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &proposed,
        const QString &filter = {});
    static QString getOpenFileName(QWidget *parent, const QString &caption,
        const QString &folder = {}, const QString &filter = {});
    static QString getExistingDirectory(
        QWidget *parent, const QString &caption, const QString &folder = {});

    // The caption of the application's own boxes ("Quorvel" unless set).
    static QString applicationCaption();
    static void setApplicationCaption(const QString &caption);

    // Test mode.
    static void setTestMode(bool on);
    static bool testMode();
    static void queueAnswer(Button answer);
    static void queueFileName(const QString &fileName);
    static const QList<Request> &requests();
    static Request lastRequest();
    // Forgets the recorded requests and any answers still queued.
    static void reset();
};

} // namespace quorvel
