#pragma once

#include "client_shell/TFPendingWindow.h"

#include "db/ConnectionParams.h"

#include <QStringList>
#include <QTemporaryDir>

// A program folder of its own for one test: the built language files and logo as asked,
// and a Quorvel.ini whose alias points at a test database.
class ProgramFolderFixture
{
public:
    ProgramFolderFixture();

    // With its trailing separator, as the program sees it.
    QString path() const;
    QString iniPath() const;
    // Copies quorvel_<code>.qm of the build for each code ("en", "de", ...).
    void addLanguageFiles(const QStringList &codes = { "en", "es", "de", "it", "pt" });
    void addLogo();
    // Writes Quorvel.ini: the [dbquorvel] alias, and LangID when langId is not 0.
    void writeIni(const db::ConnectionParams &params, int langId = 0);
    QString readIni() const;

private:
    QTemporaryDir m_dir;
};

// A working window that records what happens to it, and has the refill slots the main
// window calls after a language change.
class ProbeForm : public quorvel::TFPendingWindow
{
    Q_OBJECT

public:
    explicit ProbeForm(quorvel::WindowKind kind)
        : TFPendingWindow(kind)
    { }

    // "create:FListContact", "activate:FListGroup", "RempliCombo:FListOutbox", ...
    static QStringList &log();
    static QStringList entries(const QString &prefix);

    void FormCreate() override;
    void FormActivate() override;

public slots:
    void RempliCombo();
    void InitialiserListe(QObject *sender);
};

quorvel::IForm *createProbe(quorvel::WindowKind kind);
