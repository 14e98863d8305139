#pragma once

#include <QDialog>

class QLabel;

namespace quorvel {

// The about box: the logo read from quorvel.png in the program folder, the product texts,
// the web and support links (opened by the desktop), and OK.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    static const char *const WebSite;
    static const char *const SupportMail;

    explicit TForm5(const QString &programFolder, QWidget *parent = nullptr);

    QLabel *logo() const { return m_logo; }

    // Opens a link label's target: the web address, or "mailto:" and the e-mail address.
    static void openLink(const QString &target);

private:
    QLabel *m_logo;
};

} // namespace quorvel
