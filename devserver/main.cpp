// tovane-devserver: the local stand-in backend as a program. Starts the backend, writes the
// client's configuration when asked, lists the demo accounts, and serves until SIGINT or
// SIGTERM.
#include "devserver/core/CommandLine.h"
#include "devserver/core/DevServer.h"

#include "platform/QuitOnSignals.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

namespace {

void printAccounts(QTextStream& out, const QList<devserver::DemoAccount>& accounts)
{
    out << "Demo accounts (job number or pass account, then the password):\n";
    for (const auto& account : accounts) {
        out << "  " << account.name << " (" << account.kind << ")";
        if (!account.jobNumber.isEmpty())
            out << "  job number " << account.jobNumber;
        if (!account.passAccount.isEmpty())
            out << "  pass account " << account.passAccount;
        out << "  password " << account.password;
        if (account.locked)
            out << "  [locked]";
        out << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovane-devserver"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVANE_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QString defaultState = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                     .filePath(QStringLiteral("tovane-devserver"));
    const auto command = devserver::CommandLine::parse(QCoreApplication::arguments(), defaultState);
    if (!command) {
        err << "tovane-devserver: " << command.error().localizedDescription() << "\n";
        return 2;
    }
    if (command.value().help) {
        out << devserver::CommandLine::helpText();
        return 0;
    }
    if (command.value().version) {
        out << "tovane-devserver " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }

    platform::quitOnTerminationSignals();
    auto started = devserver::DevServer::start(command.value().options);
    if (!started) {
        err << "tovane-devserver: " << started.error().localizedDescription() << "\n";
        return 1;
    }
    const auto& server = started.value();
    if (!command.value().printConfig.isEmpty()) {
        if (const auto written = server->clientConfig().write(command.value().printConfig); !written) {
            err << "tovane-devserver: " << written.error().localizedDescription() << "\n";
            return 1;
        }
    }

    printAccounts(out, server->demoAccounts());
    QStringList reportPorts;
    for (quint16 port : server->reportPorts())
        reportPorts.append(QString::number(port));
    out << "CA certificate: " << server->caCertificateFile() << "\n";
    // One line for scripts and tests to read the ports from.
    out << "tovane-devserver: listening https=" << server->port() << " control=" << server->controlPort()
        << " reports=" << reportPorts.join(QLatin1Char(',')) << " im=" << server->imPort()
        << " lookup=" << server->lookupPort() << "\n";
    out.flush();
    return QCoreApplication::exec();
}
