#pragma once

#include "configurator/ConfiguratorLanguage.h"
#include "configurator/DatabaseCheck.h"

#include "gateway_settings/ServiceControl.h"
#include "gateway_settings/TIniOptions.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class PortComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TLogViewer;
namespace modem {
class TBFGSMModemClient;
}

// The configurator's dialog: edits the gateway's settings file, shows the gateway's service
// and starts and stops it, lets the operator pick and test the modem, and follows the client's
// language. Every control writes its value into the settings record as it changes; the file is
// written only by "Appliquer" and "OK".
class TForm1 : public QDialog
{
    Q_OBJECT

public:
    // Where the dialog finds what it works on.
    struct Environment
    {
        QString programFolder; // ends with "/"; holds Config.ini and the *.qm files
        QString clientIniPath; // the client's Quorvel.ini (the parent folder)
        QString portsFolder; // the COM<n> links
        QString devFolder = QStringLiteral("/dev"); // serial devices and udev's serial/by-id
        QString sysTtyFolder = QStringLiteral("/sys/class/tty"); // which ttyS<n> has a UART
        QString logPath; // the gateway's ServiceLogFile.log
        QString modemErrorLog; // where the modem client writes a refused command
        QString serviceName
            = QString::fromLatin1(gateway_settings::ServiceControl::DefaultServiceName);
        int servicePollMs = 500;
        int serviceWaitLimitMs = 30000;

        // The installed layout: the program folder inside the home folder.
        static Environment forProgramFolder(const QString &programFolder);
    };

    static constexpr int ClientWidth = 358;
    static constexpr int ClientHeight = 436;

    explicit TForm1(Environment environment, QWidget *parent = nullptr);
    ~TForm1() override;

    const Environment &environment() const { return m_env; }
    QString settingsPath() const { return m_env.programFolder + QStringLiteral("Config.ini"); }
    // The settings record the controls edit.
    gateway_settings::TIniOptions &IniOptions() { return m_options; }
    int languageId() const { return m_languageId; }
    ConfiguratorLanguage &languages() { return m_languages; }
    TLogViewer *logViewer() const;

    // ---- handlers
    void FormCreate();
    void FormShow();
    void StartClick();
    void StopClick();
    void CheckBox1Click(bool checked);
    void viewLogClick();
    void ComboBoxModemsClick();
    void ComboBoxModemsChange(const QString &text);
    void testModemClick();
    void EditPinChange(const QString &text);
    void EditSMSCChange(const QString &text);
    void CheckBoxPertitenteClick(bool checked);
    void ComboBoxProtocolChange(const QString &text);
    void EditHostnameChange(const QString &text);
    void EditPortChange(int port);
    void EditUsernameChange(const QString &text);
    void EditPasswordChange(const QString &text);
    void ComboBoxDBChange(const QString &text);
    void EditPauseSMSChange(const QString &text);
    void CheckBoxhangupClick(bool checked);
    // True when the settings reached the file.
    bool ApplicateClick();
    void validateClick();
    void cancelClick();
    void testDBClick();

    // "Démarrage automatique": 2 automatic start, 3 start on demand. True when systemd took it.
    bool SetSvcStartup(int startMode);
    // Fits "Afficher Log" to its translated caption, keeping its right edge.
    void ReorganiserButton();
    // Reads the counts of sent and failed messages with the dialog's values.
    void RefreshStatistics();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void retranslateUi();
    void fillControls();
    void readServiceState();
    void showServiceView(const gateway_settings::ServiceControl::View &view);
    void initAutoStart();
    gateway_settings::ServiceControl serviceControl() const;
    QString stateText() const;
    // The statistics' totals and their counts by gateway, in the current language.
    void showStatistics();
    // "name : count" lines, "inconnu" for rows no gateway marked.
    QString perGatewayText(const DatabaseCheck::PerGateway &counts) const;
    void showPauseError();

    Environment m_env;
    gateway_settings::TIniOptions m_options {
        gateway_settings::TIniOptions::Flavour::Configurator
    };
    ConfiguratorLanguage m_languages;
    int m_languageId = ConfiguratorLanguage::DefaultLanguage;
    bool m_shown = false;
    gateway_settings::ServiceControl::View m_service;
    bool m_serviceKnown = false; // a state was read (else the label keeps "inconnu")
    bool m_pauseValid = true;
    QString m_sentText; // counts, or empty for "inconnu"
    QString m_portsFailure; // the last ports folder update's failure, said once
    QString m_failText;
    // The counts by gateway, shown as the totals' tool tips.
    DatabaseCheck::PerGateway m_sentByGateway;
    DatabaseCheck::PerGateway m_failedByGateway;
    QPointer<TLogViewer> m_logViewer;
    // Opened only during a test. Kept with the dialog so that a PIN the SIM refused is not
    // tried again by the next test (a SIM blocks after a few wrong tries).
    std::unique_ptr<modem::TBFGSMModemClient> BFGSMModemClient;

    QTabWidget *m_pages = nullptr;
    QWidget *m_pageService = nullptr;
    QWidget *m_pageModem = nullptr;
    QWidget *m_pageDatabase = nullptr;
    QWidget *m_pageSending = nullptr;
    QGroupBox *m_groupService = nullptr;
    QGroupBox *m_groupStatistics = nullptr;
    QGroupBox *m_groupModemChoice = nullptr;
    QGroupBox *m_groupModemParameters = nullptr;
    QGroupBox *m_groupDatabase = nullptr;
    QGroupBox *m_groupSending = nullptr;

    QLabel *m_labelState = nullptr;
    QLabel *lblservicestate = nullptr;
    QPushButton *Start = nullptr;
    QPushButton *Stop = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *m_labelSent = nullptr;
    QLabel *m_labelFail = nullptr;
    QLabel *lbltotalsent = nullptr;
    QLabel *lbltotalfail = nullptr;
    QPushButton *viewLog = nullptr;

    PortComboBox *ComboBoxModems = nullptr;
    QPushButton *testModem = nullptr;
    QLabel *m_labelPin = nullptr;
    QLineEdit *EditPin = nullptr;
    QLabel *m_labelSMSC = nullptr;
    QLineEdit *EditSMSC = nullptr;
    QLabel *m_labelPersistent = nullptr;
    QCheckBox *CheckBoxPertitente = nullptr;

    QLabel *m_labelProtocol = nullptr;
    QComboBox *ComboBoxProtocol = nullptr;
    QLabel *m_labelHost = nullptr;
    QLineEdit *EditHostname = nullptr;
    QSpinBox *EditPort = nullptr;
    QLabel *m_labelUser = nullptr;
    QLineEdit *EditUsername = nullptr;
    QLabel *m_labelPassword = nullptr;
    QLineEdit *EditPassword = nullptr;
    QLabel *m_labelDatabase = nullptr;
    QComboBox *ComboBoxDB = nullptr;
    QPushButton *testDB = nullptr;

    QLabel *m_labelPause = nullptr;
    QLineEdit *EditPauseSMS = nullptr;
    QLabel *m_pauseError = nullptr;
    QLabel *m_labelHangup = nullptr;
    QCheckBox *CheckBoxhangup = nullptr;

    QPushButton *validate = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *Applicate = nullptr;
};
