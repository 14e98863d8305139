/*
 * Builds the modal About box. It shows a logo read from the program folder, the product name and
 * subtitle, and two clickable links (web site and support mail), with an OK button. Each link
 * label sends its target through linkActivated to openLink, which passes it to the desktop's URL
 * handler. The logo is optional: if the image cannot be read, an error box is shown and the dialog
 * still builds. The fixed-size dialog hints keep the box from being resized like a document
 * window.
 */
#include "client_shell/TForm5.h"

#include "dialogs/Dialogs.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvel {

// WebSite is also opened by the main window's online-help action, so both places share one
// address.
const char *const TForm5::WebSite = "https://www.quorvel.com";
const char *const TForm5::SupportMail = "support@quorvel.com";

TForm5::TForm5(const QString &programFolder, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
            | Qt::WindowTitleHint)
    , m_logo(new QLabel(this))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(tr("A propos de Quorvel"));

    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setFixedSize(128, 128);
    m_logo->setAlignment(Qt::AlignCenter);
    // QImageReader is used instead of QPixmap's loader because, on failure, it supplies the file
    // name and an error string for the message.
    QImageReader reader(QDir(programFolder).filePath(QStringLiteral("quorvel.png")));
    const QImage image = reader.read();
    if (image.isNull()) {
        // The box still opens, without its logo.
        Dialogs::error(parent, Dialogs::applicationCaption(),
            tr("Impossible de lire le fichier %1 : %2")
                .arg(reader.fileName(), reader.errorString()));
    } else {
        // The image is scaled to the label's fixed 128 by 128 area, keeping its aspect ratio, so a
        // wide logo gets empty space above and below.
        m_logo->setPixmap(QPixmap::fromImage(
            image.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    auto *product = new QLabel(QStringLiteral("Quorvel Professional version 3.1.2"), this);
    product->setObjectName(QStringLiteral("Label1"));
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setWeight(QFont::DemiBold);
    product->setFont(big);
    auto *subtitle = new QLabel(tr("Logiciel de communication SMS"), this);
    subtitle->setObjectName(QStringLiteral("Label2"));

    // Both the shown text and the target are HTML-escaped before going into the anchor, so an
    // address containing "&" or "<" cannot break the rich text.
    auto linkLabel = [this](const QString &name, const QString &shown, const QString &target) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::RichText);
        l->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(target.toHtmlEscaped(), shown.toHtmlEscaped()));
        l->setToolTip(target);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        l->setCursor(Qt::PointingHandCursor);
        // Links open through openLink rather than setOpenExternalLinks, so both labels share one
        // handler.
        connect(l, &QLabel::linkActivated, this, &TForm5::openLink);
        return l;
    };
    const QString web = QString::fromLatin1(WebSite);
    const QString mail = QString::fromLatin1(SupportMail);

    auto *links = new QGridLayout;
    links->setHorizontalSpacing(8);
    links->setVerticalSpacing(4);
    links->addWidget(new QLabel(tr("Site web :"), this), 0, 0);
    links->addWidget(linkLabel(QStringLiteral("lnkWeb"), web, web), 0, 1);
    links->addWidget(new QLabel(tr("Support technique :"), this), 1, 0);
    // The support link shows the bare address, but its target gets a "mailto:" prefix so the
    // desktop opens a mail client.
    links->addWidget(
        linkLabel(QStringLiteral("lnkSupport"), mail, QStringLiteral("mailto:") + mail), 1, 1);
    links->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    // The button text is set to a fixed "OK" instead of the platform's translated label.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *text = new QVBoxLayout;
    text->setSpacing(6);
    text->addWidget(product);
    text->addWidget(subtitle);
    text->addSpacing(12);
    text->addLayout(links);
    text->addStretch(1);
    text->addWidget(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(20);
    layout->addWidget(m_logo, 0, Qt::AlignTop);
    layout->addLayout(text, 1);

    setMinimumSize(557, 210);
    // The box opens at least 557 by 210, and larger if its contents' size hint asks for more.
    resize(minimumSizeHint().expandedTo(QSize(557, 210)));
}

void TForm5::openLink(const QString &target)
{
    QDesktopServices::openUrl(QUrl(target));
}

} // namespace quorvel
