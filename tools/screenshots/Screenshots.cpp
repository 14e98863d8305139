// The README's pictures: the main window with each working window in front, in French and in
// English, over the database the program folder's Quorvel.ini names.
//   quorvel-screenshots PROGRAM_FOLDER OUTPUT_FOLDER
// Boxes are answered by their default (nothing waits for a click); a box that did show up is
// reported, as it means the picture is not the window a user would see.
#include "client_common/LanguageSettings.h"
#include "client_shell/ShellStyle.h"
#include "client_shell/TMainForm.h"
#include "client_shell/TStartup.h"
#include "client_ui/IApplication.h"
#include "client_ui/IListForm.h"
#include "dialogs/Dialogs.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include <cstdio>

using namespace quorvel;

namespace {

struct View
{
    const char *name;
    void (TMainForm::*show)();
};

const View kViews[] = {
    { "contacts", &TMainForm::contacListClick },
    { "groups", &TMainForm::groupListClick },
    { "country-codes", &TMainForm::indicatifsClick },
    { "contact-import", &TMainForm::dxBarButton6Click },
    { "composer", &TMainForm::composerClick },
    { "campaigns", &TMainForm::Liste_campagneClick },
    { "outbox", &TMainForm::outboxClick },
    { "history", &TMainForm::sentboxClick },
    { "inbox", &TMainForm::InboxClick },
};

} // namespace

int main(int argc, char **argv)
{
    IApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quorvel"));
    app.setOrganizationName(QStringLiteral("Velmarin"));
    ShellStyle::apply(app);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvel-screenshots PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    Dialogs::setTestMode(true);

    int status = 0;
    for (const auto &[code, langId] : { std::pair { "fr", 1033 }, std::pair { "en", 1034 } }) {
        LanguageSettings::WriteLanguageID(LanguageSettings::settingsPath(folder), langId);
        Dialogs::reset();
        TStartup startup(folder);
        TMainForm *main = startup.start();
        if (!main) {
            std::fprintf(stderr, "the client did not start: %s\n",
                qPrintable(Dialogs::lastRequest().text + QLatin1Char(' ')
                    + Dialogs::lastRequest().details));
            return 1;
        }
        main->resize(1180, 720);
        QTest::qWait(300);
        for (const View &v : kViews) {
            (main->*v.show)();
            // A list shows its rows as after the operator's first refresh.
            if (auto *list = qobject_cast<quorvel::IListForm *>(main->frontWindow()))
                if (list->refreshBtn())
                    list->refreshBtn()->click();
            QTest::qWait(200);
            const QString file
                = out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(v.name), code));
            if (!main->grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                status = 1;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
        }
        for (const Dialogs::Request &r : Dialogs::requests())
            std::fprintf(
                stderr, "a box showed during the pictures (%s): %s\n", code, qPrintable(r.text));
        main->close();
    }
    return status;
}
