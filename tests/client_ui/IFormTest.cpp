/*
 * Checks the keyboard and lifetime rules of IForm through SampleForm, a small window with an
 * optional RefreshBtn button, a line edit and a two-page tab widget. Keys are sent to child
 * widgets. F5 must click an enabled refresh button, Shift+F10 must open the assigned popup menu at
 * the form's centre, and Ctrl+Tab must be swallowed inside a form. IForm::create must dock a form
 * at its host's corner and report errors thrown from FormCreate or a slot through Dialogs as
 * critical messages. Closing must delete the form. init resets the Dialogs record so each test
 * starts counting from zero.
 */
#include "client_ui/IForm.h"

#include "UiTestMain.h"
#include "dialogs/Dialogs.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace quorvel;

namespace {

// A working window as the list windows build it: a refresh button, an edit, a page control.
class SampleForm : public IForm
{
public:
    // Children are built here, before FormCreate runs; leaving out the refresh button lets tests
    // check F5 with nothing to click.
    explicit SampleForm(bool withRefresh, QWidget *parent = nullptr)
        : IForm(parent)
    {
        auto *layout = new QVBoxLayout(this);
        if (withRefresh) {
            refresh = new QPushButton(QStringLiteral("Rafraîchir"), this);
            refresh->setObjectName(QStringLiteral("RefreshBtn"));
            layout->addWidget(refresh);
        }
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        pages = new QTabWidget(this);
        pages->addTab(new QLineEdit(pages), QStringLiteral("Un"));
        pages->addTab(new QLineEdit(pages), QStringLiteral("Deux"));
        layout->addWidget(pages);
        resize(400, 300);
    }

    // Calls the base first, counts the call, then throws when failInCreate is set, so
    // createdToTheEnd tells whether the body ran past the throw.
    void FormCreate() override
    {
        IForm::FormCreate();
        ++created;
        if (failInCreate)
            throw std::runtime_error("Chargement impossible %s");
        createdToTheEnd = true;
    }

    QPushButton *refresh = nullptr;
    QLineEdit *edit = nullptr;
    QTabWidget *pages = nullptr;
    int created = 0;
    bool createdToTheEnd = false;
    // Static so a test can set it before IForm::create builds the form and clear it right after.
    static inline bool failInCreate = false;
};

// Records the keys that reach it.
class KeyRecorder : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    QList<int> keys;

protected:
    // Logs keys on release, so a test can see whether the form let a key through to the focused
    // control.
    void keyReleaseEvent(QKeyEvent *e) override
    {
        keys.append(e->key());
        QLineEdit::keyReleaseEvent(e);
    }
};

} // namespace

class IFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Dialogs::reset(); }

    void f5ClicksTheRefreshButtonWhateverHasFocus_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5") << int(Qt::NoModifier);
        QTest::newRow("Shift+F5") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+F5") << int(Qt::ControlModifier);
    }
    void f5ClicksTheRefreshButtonWhateverHasFocus()
    {
        QFETCH(int, modifiers);
        // The key goes to the edit, not the button, yet each modifier variant must click exactly
        // once.
        SampleForm form(true);
        QSignalSpy clicks(form.refresh, &QPushButton::clicked);
        QTest::keyClick(form.edit, Qt::Key_F5, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks.count(), 1);
        // A key held down repeats: only the real release counts.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, QString(), true);
        // The autorepeat flag is true, so this release is ignored and the count stays at 1.
        QApplication::sendEvent(form.edit, &repeat);
        QCOMPARE(clicks.count(), 1);
    }

    void f5WithoutRefreshButtonOrWhileItIsDisabledDoesNothing()
    {
        SampleForm bare(false);
        // With no refresh button, F5 must not raise any dialog.
        QTest::keyClick(bare.edit, Qt::Key_F5);
        QVERIFY(Dialogs::requests().isEmpty());

        SampleForm editing(true);
        QSignalSpy clicks(editing.refresh, &QPushButton::clicked);
        editing.refresh->setEnabled(false);
        QTest::keyClick(editing.edit, Qt::Key_F5);
        QCOMPARE(clicks.count(), 0);
    }

    void shiftF10OpensThePopupMenuAtTheCentre()
    {
        SampleForm form(true);
        QMenu menu;
        menu.addAction(QStringLiteral("Selectionner tout"));
        form.setPopupMenu(&menu);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // Created after the form is shown and given the key directly, so the form has to take
        // Shift+F10 before this control does.
        KeyRecorder *focused = new KeyRecorder(&form);
        focused->show();
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu.isVisible());
        // The menu's corner sits at the centre of the form (the platform may nudge it onto
        // the screen, never away from the centre by more than the menu's own size).
        const QPoint centre = form.mapToGlobal(QPoint(form.width() / 2, form.height() / 2));
        QCOMPARE(menu.pos(), centre);
        // The form consumes Shift+F10, so the key release never reaches the focused control.
        QVERIFY(!focused->keys.contains(Qt::Key_F10));
        menu.hide();
    }

    void f10AloneOrWithCtrlNeverOpensTheMenu_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F10") << int(Qt::NoModifier);
        QTest::newRow("Ctrl+F10") << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+F10") << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void f10AloneOrWithCtrlNeverOpensTheMenu()
    {
        QFETCH(int, modifiers);
        SampleForm form(true);
        QMenu menu;
        menu.addAction(QStringLiteral("x"));
        form.setPopupMenu(&menu);
        form.show();
        KeyRecorder *focused = new KeyRecorder(&form);
        focused->show();
        QTest::keyClick(focused, Qt::Key_F10, Qt::KeyboardModifiers(modifiers));
        // A short wait gives a menu opened through the event loop time to appear.
        QTest::qWait(20);
        QVERIFY(!menu.isVisible());
        // Unlike Shift+F10, these combinations pass through to the control.
        QVERIFY(focused->keys.contains(Qt::Key_F10));
    }

    void shiftF10WithoutMenuGoesToTheFocusedControl()
    {
        SampleForm form(true);
        KeyRecorder *focused = new KeyRecorder(&form);
        // With no popup menu set, Shift+F10 is passed on to the control.
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(focused->keys.contains(Qt::Key_F10));
    }

    void ctrlTabNeitherChangesPageNorMovesFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void ctrlTabNeitherChangesPageNorMovesFocus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        SampleForm form(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        form.pages->setFocus();
        QTRY_VERIFY(form.pages->hasFocus() || form.pages->tabBar()->hasFocus());
        // A shortcut of the host window on the same keys does not fire either.
        QShortcut shortcut(QKeySequence(key | modifiers), &form);
        QSignalSpy fired(&shortcut, &QShortcut::activated);
        QWidget *before = QApplication::focusWidget();
        // Sent to whichever widget holds focus, the tab widget or its tab bar.
        QTest::keyClick(before, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form.pages->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(fired.count(), 0);

        // Plain Tab still moves on: only the Ctrl forms are swallowed.
        form.edit->setFocus();
        QTRY_VERIFY(form.edit->hasFocus());
        QTest::keyClick(form.edit, Qt::Key_Tab);
        // Plain Tab moves focus away from the edit.
        QVERIFY(!form.edit->hasFocus());
    }

    void ctrlTabOutsideFormsStillChangesPages()
    {
        QTabWidget loose;
        loose.addTab(new QLineEdit(&loose), QStringLiteral("Un"));
        loose.addTab(new QLineEdit(&loose), QStringLiteral("Deux"));
        // A tab widget outside any IForm keeps its own Ctrl+Tab page switch.
        QTest::keyClick(&loose, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(loose.currentIndex(), 1);
    }

    void anErrorInFormCreateIsShownAndCreationGoesOn()
    {
        SampleForm::failInCreate = true;
        // create catches the exception from FormCreate, reports it and still returns the form; the
        // flag is cleared at once so later forms load normally.
        SampleForm *form = IForm::create<SampleForm>(true);
        SampleForm::failInCreate = false;
        QVERIFY(form);
        QCOMPARE(form->created, 1);
        QVERIFY(!form->createdToTheEnd);
        QCOMPARE(Dialogs::requests().size(), 1);
        QCOMPARE(Dialogs::lastRequest().icon, QMessageBox::Critical);
        QCOMPARE(Dialogs::lastRequest().text, QStringLiteral("Chargement impossible %s"));
        // The error caption is the fixed application title, not the form's.
        QCOMPARE(Dialogs::lastRequest().caption, QStringLiteral("Quorvel"));
        delete form;
    }

    void createdFormIsDockedAtTheCornerOfItsHost()
    {
        QWidget host;
        host.resize(600, 400);
        SampleForm *form = IForm::create<SampleForm>(true, &host);
        // A form created with a host becomes a child placed at 0,0 and is shown along with the
        // host.
        QCOMPARE(form->pos(), QPoint(0, 0));
        QVERIFY(!form->isWindow());
        host.show();
        QVERIFY(form->isVisible());

        SampleForm *loose = IForm::create<SampleForm>(true);
        QVERIFY(!loose->isVisible()); // no top-level window flashes before docking
        delete loose;
    }

    void closingFreesTheForm()
    {
        QWidget host;
        QPointer<SampleForm> form = IForm::create<SampleForm>(true, &host);
        host.show();
        QVERIFY(form->close());
        // QTRY_VERIFY polls the event loop, allowing the deletion to happen after close returns.
        QTRY_VERIFY(form.isNull());
    }

    void anErrorEscapingAHandlerEndsItAndIsShown()
    {
        SampleForm form(true);
        bool after = false;
        // Throws from the slot run by the F5 click; the assignment after the throw never runs.
        QObject::connect(form.refresh, &QPushButton::clicked, &form, [&] {
            throw std::runtime_error("Maj Impossible x");
            after = true;
        });
        QTest::keyClick(form.edit, Qt::Key_F5);
        QVERIFY(!after);
        QCOMPARE(Dialogs::lastRequest().text, QStringLiteral("Maj Impossible x"));
        QCOMPARE(Dialogs::lastRequest().icon, QMessageBox::Critical);
        // The window is still there and still answers.
        Dialogs::reset();
        QTest::keyClick(form.edit, Qt::Key_F5);
        // After the reset, a second F5 reaches the handler again and produces exactly one new
        // report.
        QCOMPARE(Dialogs::requests().size(), 1);
    }
};

QUORVEL_UI_TEST_MAIN(IFormTest)
#include "IFormTest.moc"
