#pragma once

#include "client_shell/WorkingWindows.h"

#include <QString>

#include <functional>
#include <memory>

namespace quorvel {

class IDatabase;
class IForm;
class TFSplashScreen;
class TMainForm;

// The program's start: the database connection and its test, the splash, the main window
// and the nine working windows created in order and docked, then the main window shown.
class TStartup
{
public:
    using WindowFactory = std::function<IForm *(WindowKind)>;

    static constexpr const char *ConnectionTest = "select xxx_id from xxx_serial where id = 1";

    explicit TStartup(QString programFolder, WindowFactory factory = &WorkingWindows::create);
    ~TStartup();
    TStartup(const TStartup &) = delete;
    TStartup &operator=(const TStartup &) = delete;

    // Runs start-up up to the shown main window. On a failed connection test the operator sees
    // only "Error connecting to database!" and the result is nullptr; the program then ends.
    TMainForm *start();

    TMainForm *mainForm() const { return m_main.get(); }
    IDatabase *database() const { return m_database.get(); }

private:
    bool connect();
    void createWindows(TFSplashScreen &splash);

    QString m_programFolder;
    WindowFactory m_factory;
    std::unique_ptr<IDatabase> m_database;
    std::unique_ptr<TMainForm> m_main;
};

} // namespace quorvel
