/*
 * Starts the client: the application and its look come first, then start-up from the resolved
 * program folder, then the event loop.
 */
#include "client_shell/ProgramFolder.h"
#include "client_shell/ShellStyle.h"
#include "client_shell/TStartup.h"
#include "client_ui/IApplication.h"

int main(int argc, char **argv)
{
    quorvel::IApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quorvel"));
    app.setOrganizationName(QStringLiteral("Velmarin"));
    quorvel::ShellStyle::apply(app);

    quorvel::TStartup startup(
        quorvel::ProgramFolder::resolve(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()));
    // A failed start-up ends with status 1 without entering the event loop.
    if (!startup.start())
        return 1;
    return app.exec();
}
