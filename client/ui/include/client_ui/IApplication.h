#pragma once

#include <QApplication>

namespace quorvel {

// The client's application object. Every event passes through it, which gives the two things
// the working windows rely on: key preview (a form sees each key before its focused control,
// see IForm), and the default error handling (an exception that escapes an event handler ends
// that handler and its message is shown in an error box; the program goes on).
class IApplication : public QApplication
{
    Q_OBJECT

public:
    IApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace quorvel
