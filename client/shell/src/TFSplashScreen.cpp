/*
 * Provides a frameless, always-on-top start-up card that shows a status line and a 0 to 100
 * progress bar while the application loads. The painted picture is a rounded white card with a
 * coloured band, a logo and product texts. The child label and progress bar sit at fixed pixel
 * positions over that picture. Start-up code calls setStatus and setProgress, then repaintNow, so
 * the card updates while the event loop is still busy with loading work.
 */
#include "client_shell/TFSplashScreen.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>

namespace quorvel {

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 260;
constexpr qreal kRadius = 14;
} // namespace

TFSplashScreen::TFSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_label(new QLabel(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("FSplashScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The size is fixed because every child geometry and every painted coordinate below is an
    // absolute pixel position within 400 by 260.
    setFixedSize(kWidth, kHeight);
    setWindowOpacity(0.96);

    m_label->setObjectName(QStringLiteral("lblStatus"));
    // The label spans 56 pixels in from each side, giving 400 - 112 = 288 pixels of width under
    // the band.
    m_label->setGeometry(56, 136, kWidth - 2 * 56, 22);
    m_label->setStyleSheet(QStringLiteral("color: #3d4852;"));
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setGeometry(56, 168, 153, 17);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    // The picture is rounded; without a compositor the corners are cut by a mask instead
    // (on a platform that has windows to shape).
    const QString platform = QGuiApplication::platformName();
    // The offscreen and minimal platforms are excluded from the mask because they have no real
    // windows to shape.
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kRadius, kRadius);
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }

    // The card is centred on the primary screen's available area. Without a primary screen it
    // keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFSplashScreen::setStatus(const QString &text)
{
    m_label->setText(text);
}

void TFSplashScreen::setProgress(int value)
{
    m_progress->setValue(value);
}

// repaint() paints synchronously, but only when the card is visible. processEvents then flushes
// pending events while skipping user input, so clicks and keys cannot act during start-up.
void TFSplashScreen::repaintNow()
{
    if (isVisible())
        repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border drawn at the end on pixel centres, so it stays
    // crisp.
    const QRectF r(0.5, 0.5, kWidth - 1, kHeight - 1);
    QPainterPath card;
    card.addRoundedRect(r, kRadius, kRadius);
    p.fillPath(card, Qt::white);

    // A band of the product's blue at the top, with the logo and the name on it.
    QLinearGradient g(0, 0, kWidth, 112);
    g.setColorAt(0, QColor(0x2f, 0x6f, 0xb0));
    g.setColorAt(1, QColor(0x1f, 0x4e, 0x86));
    // save/restore limits the card-shaped clip to the band, which keeps the band's top corners
    // rounded without clipping the text drawn after it.
    p.save();
    p.setClipPath(card);
    p.fillRect(QRectF(0, 0, kWidth, 112), g);
    p.restore();

    const QPixmap logo = QIcon(QStringLiteral(":/shell/icons/quorvel.svg")).pixmap(64, 64);
    p.drawPixmap(40, 24, logo);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2.2);
    title.setWeight(QFont::DemiBold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(120, 24, kWidth - 140, 40), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Quorvel"));
    QFont sub = font();
    p.setFont(sub);
    p.setPen(QColor(0xdc, 0xe8, 0xf5));
    p.drawText(QRectF(122, 64, kWidth - 140, 24), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Logiciel de communication SMS"));

    p.setPen(QColor(0x9a, 0xa5, 0xb1));
    // The version line sits 40 pixels above the bottom edge and spans the same inset as the status
    // label.
    p.drawText(QRectF(56, kHeight - 40, kWidth - 112, 20), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Quorvel Professional version 3.1.2"));
    p.setPen(QPen(QColor(0xd5, 0xdb, 0xe3), 1));
    p.drawPath(card);
}

} // namespace quorvel
