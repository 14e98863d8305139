#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QMenu;

namespace quorvel {

// Base of the client's working windows. A form is a frameless widget that the main window
// docks into its client area; it gives all of them the same creation sequence and keys:
// F5 clicks the form's "RefreshBtn", Shift+F10 opens the form's pop-up menu at its centre,
// Ctrl+Tab and Ctrl+Shift+Tab are swallowed so they never move the focus or change a page.
//
// Key preview needs the application object to be an IApplication.
//
// Create windows through IForm::create<T>(...): it builds the widget, then runs FormCreate
// (which a constructor cannot do, being virtual). Overrides of FormCreate, FormActivate and
// FormClose call the base version first.
class IForm : public QWidget
{
    Q_OBJECT

public:
    enum class CloseAction { None, Hide, Free };

    explicit IForm(QWidget *parent = nullptr);
    ~IForm() override;

    template <typename T, typename... Args> static T *create(Args &&...args)
    {
        T *form = new T(std::forward<Args>(args)...);
        form->runCreate();
        return form;
    }

    // Base: moves the form to the top-left corner of its parent and shows it when docked.
    virtual void FormCreate();
    // Base: repaints the form. The main window's view commands run it each time they bring
    // the form to the front.
    virtual void FormActivate();
    // Base: a closed form is freed.
    virtual void FormClose(CloseAction &action);
    // Base: always lets the form close.
    virtual bool FormCloseQuery();

    // Runs FormCreate; an error in it is shown to the operator and creation goes on.
    void runCreate();
    // Runs FormActivate the same way (the main window's view commands use this).
    void activate();

    // The form's context menu, opened by Shift+F10; none by default.
    QMenu *popupMenu() const;
    void setPopupMenu(QMenu *menu);

    int helpContext() const { return m_helpContext; }

    // Runs an event handler's body; an exception that escapes it ends the handler and its
    // message is shown in an error box (the window stays as it is). Returns false then.
    static bool guard(const std::function<void()> &handler);

    // Called by IApplication for every event before it is delivered: hands key events aimed
    // at a form or one of its controls to that form first. True when the form swallowed it.
    static bool previewKey(QObject *receiver, QEvent *event);

protected:
    // Key preview: the form sees every key before the focused control does. Return true to
    // swallow the key.
    virtual bool formKeyDown(QKeyEvent *event);
    virtual bool formKeyUp(QKeyEvent *event);

    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QMenu> m_popupMenu;
    int m_helpContext = 1001;
};

} // namespace quorvel
