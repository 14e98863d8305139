#include "client_ui/IForm.h"

#include "dialogs/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

#include <exception>

namespace quorvel {

IForm::IForm(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setAutoFillBackground(true);
}

IForm::~IForm() = default;

void IForm::FormCreate()
{
    move(0, 0);
    // A form still without its host stays hidden: showing it would flash a top-level window.
    if (parentWidget())
        show();
}

void IForm::FormActivate()
{
    update();
}

void IForm::FormClose(CloseAction &action)
{
    action = CloseAction::Free;
}

bool IForm::FormCloseQuery()
{
    return true;
}

QMenu *IForm::popupMenu() const
{
    return m_popupMenu;
}

void IForm::setPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
}

void IForm::runCreate()
{
    guard([this] { FormCreate(); });
}

void IForm::activate()
{
    guard([this] { FormActivate(); });
}

bool IForm::guard(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &e) {
        Dialogs::showError(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs::showError(QStringLiteral("Erreur inconnue"));
    }
    return false;
}

void IForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    CloseAction action = CloseAction::Hide;
    if (!guard([&] { canClose = FormCloseQuery(); }) || !canClose) {
        event->ignore();
        return;
    }
    guard([&] { FormClose(action); });
    switch (action) {
    case CloseAction::None:
        event->ignore();
        return;
    case CloseAction::Hide:
        break;
    case CloseAction::Free:
        deleteLater();
        break;
    }
    event->accept();
}

static bool isCtrlTab(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && (mods & Qt::ControlModifier);
}

bool IForm::formKeyDown(QKeyEvent *event)
{
    return isCtrlTab(event);
}

bool IForm::formKeyUp(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F5) {
        QObject *refresh = findChild<QObject *>(QStringLiteral("RefreshBtn"));
        // A disabled refresh button (the window is in edit mode) is not clicked: a refresh
        // then would throw away what the operator is typing.
        if (auto *button = qobject_cast<QAbstractButton *>(refresh)) {
            if (button->isEnabled())
                button->click();
        } else if (auto *action = qobject_cast<QAction *>(refresh)) {
            action->trigger();
        }
        return false;
    }
    if (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier && m_popupMenu) {
        const QPoint centre(width() / 2, height() / 2);
        m_popupMenu->popup(mapToGlobal(centre));
        return true;
    }
    return false;
}

bool IForm::previewKey(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (!receiver->isWidgetType())
        return false;
    IForm *form = nullptr;
    for (QWidget *w = static_cast<QWidget *>(receiver); w; w = w->parentWidget()) {
        if ((form = qobject_cast<IForm *>(w)))
            break;
        // A pop-up or dialog opened from a form is a window of its own: its keys are its own.
        if (w->isWindow())
            break;
    }
    if (!form)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (type) {
    case QEvent::ShortcutOverride:
        // Claim Ctrl+Tab so no shortcut of the main window acts on it either.
        if (isCtrlTab(key)) {
            key->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        return form->formKeyDown(key);
    default:
        return form->formKeyUp(key);
    }
}

} // namespace quorvel
