/*
 * Provides a placeholder form that stands in for one kind of working window. It shows that kind's
 * caption panel, a greyed icon and its caption, all taken from the kind's entry in WorkingWindows.
 * The constructor builds the layout and then calls retranslateUi. Every later LanguageChange event
 * calls retranslateUi again, so the texts follow the active language.
 */
#include "client_shell/TFPendingWindow.h"

#include "client_common/TCaptionPanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace quorvel {

TFPendingWindow::TFPendingWindow(WindowKind kind, QWidget *parent)
    : IForm(parent)
    , m_kind(kind)
    , m_caption(new TCaptionPanel({}, this))
    , m_title(new QLabel(this))
{
    const WorkingWindowInfo &info = WorkingWindows::info(kind);
    setObjectName(QString::fromLatin1(info.objectName));

    auto *icon = new QLabel(this);
    // QIcon::Disabled renders the icon greyed, which marks the view as not yet available.
    icon->setPixmap(QIcon(QString::fromLatin1(info.icon)).pixmap(64, 64, QIcon::Disabled));
    icon->setAlignment(Qt::AlignCenter);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setProperty("quorvelRole", QStringLiteral("emptyState"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_caption);
    // The stretches of 1 above and 2 below leave the icon and title about one third of the way
    // down.
    layout->addStretch(1);
    layout->addWidget(icon);
    layout->addWidget(m_title);
    layout->addStretch(2);
    retranslateUi();
}

void TFPendingWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    IForm::changeEvent(event);
}

void TFPendingWindow::retranslateUi()
{
    const WorkingWindowInfo &info = WorkingWindows::info(m_kind);
    // Texts are translated in the kind's class-name context, so the placeholder shares
    // translations with the window it stands for.
    const QString caption = QCoreApplication::translate(info.className, info.caption);
    setWindowTitle(caption);
    m_caption->setText(QCoreApplication::translate(info.className, info.panelCaption));
    m_title->setText(caption);
}

} // namespace quorvel
