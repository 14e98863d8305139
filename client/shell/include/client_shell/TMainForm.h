#pragma once

#include <memory>

#include "client_common/TLanguageManager.h"
#include "client_shell/WorkingWindows.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QStackedLayout;

namespace quorvel {

class IForm;
class TFSplashScreen;
class TNavBar;

// The main window: the navigation bar, the client panel that hosts the nine working windows
// (one in front at a time), the menus and the status bar. Its slots carry the handler names
// the other windows and the tests call.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // Runs FormCreate: reads the program-wide values and the campaign bar colours.
    explicit TMainForm(const QString &programFolder, QWidget *parent = nullptr);
    ~TMainForm() override;

    const QString &programFolder() const { return m_programFolder; }
    QString settingsPath() const;

    // Start-up hands over each working window once it is created, then docks them.
    void setWorkingWindow(WindowKind kind, IForm *form);
    IForm *workingWindow(WindowKind kind) const;
    // Makes the client panel the window's parent; it fills the panel.
    void dock(IForm *form);
    // The working window in front of the client panel.
    QWidget *frontWindow() const;
    QWidget *clientPanel() const { return m_clientPanel; }

    // The splash window to close when the main window is first shown; the main window owns it
    // from here (a main window never shown deletes it with itself).
    void setSplash(std::unique_ptr<TFSplashScreen> splash);

    TNavBar *navBar() const { return m_navBar; }
    QSplitter *splitter() const { return m_splitter; }
    QLabel *statusPanel(int index) const;
    QAction *action(const QString &name) const;
    QList<QMenu *> menus() const;
    TLanguageManager &languageManager() { return m_languages; }

    void setStatusText(const QString &text);

    int ReadLanguageID() const;
    void WriteLanguageID(int langId) const;

    static TMainForm *instance();

public slots:
    // View commands: bring one working window in front.
    void contacListClick();
    void groupListClick();
    void composerClick();
    void InboxClick();
    void outboxClick();
    void sentboxClick();
    void Liste_campagneClick();
    void indicatifsClick();
    void dxBarButton6Click(); // contact import
    // "&Quitter"
    void dxBarButton8Click();
    // "Options GSM": the configurator Mirocatig/mirocat of the program folder.
    void Paramtresdenvoi1Click();
    // "Aide en ligne..."
    void dxBarButton17Click();
    // "A propos"
    void Apropos1Click();
    // The language entries: Anglais, Français, Espagnol, Allemand, Italien, Portugais.
    void dxBarButton14Click();
    void dxBarButton15Click();
    void dxBarButton19Click();
    void dxBarButton20Click();
    void dxBarButton21Click();
    void dxBarButton22Click();
    // Makes langId active, lays the windows out again and stores it (even without its file).
    void switchLanguage(int langId);

    // The stored language applied, the windows laid out, the group list then the contact
    // list shown.
    void ActiverForme();
    void ReorganiserComponentsAfterTraduction(QObject *sender = nullptr);

signals:
    // After each view command, with the window now in front.
    void viewShown(QWidget *form);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildMenus();
    void buildNavBar();
    void retranslateUi();
    void showView(WindowKind kind, bool reorganise);
    void fitNavBar();
    // The language entry of the active language is shown checked.
    void checkActiveLanguage();
    void fixCaptionPanel(QWidget *form, int langId);
    void applyInboxTexts(int langId);

    QString m_programFolder;
    TLanguageManager m_languages;
    TNavBar *m_navBar = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_clientPanel = nullptr;
    QStackedLayout *m_stack = nullptr;
    QLabel *m_status[2] = { nullptr, nullptr };
    QMap<QString, QAction *> m_actions;
    QMap<QString, QMenu *> m_menus;
    QActionGroup *m_languageGroup = nullptr;
    QMap<WindowKind, QPointer<IForm>> m_windows;
    std::unique_ptr<TFSplashScreen> m_splash;
    bool m_shown = false;
};

} // namespace quorvel
