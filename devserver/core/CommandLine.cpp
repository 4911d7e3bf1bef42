#include "devserver/core/CommandLine.h"

#include "devserver/core/detail/MicroblogBasePath.h"

#include <QCommandLineParser>
#include <QDate>

namespace devserver {

namespace {

struct OptionNames {
    const QString address = QStringLiteral("address");
    const QString port = QStringLiteral("port");
    const QString controlPort = QStringLiteral("control-port");
    const QString reportPort = QStringLiteral("report-port");
    const QString imPort = QStringLiteral("im-port");
    const QString lookupPort = QStringLiteral("lookup-port");
    const QString seed = QStringLiteral("seed");
    const QString state = QStringLiteral("state");
    const QString printConfig = QStringLiteral("print-config");
    const QString forumBenchmarkSeed = QStringLiteral("forum-benchmark-seed");
    const QString enrolDate = QStringLiteral("enrol-date");
    const QString smsCode = QStringLiteral("sms-code");
    const QString microblogPath = QStringLiteral("microblog-path");
    const QString microblogBenchmarkSeed = QStringLiteral("microblog-benchmark-seed");
    const QString engagementBenchmarkSeed = QStringLiteral("engagement-benchmark-seed");
};

void describeOptions(QCommandLineParser& parser)
{
    const OptionNames names;
    parser.setApplicationDescription(QStringLiteral(
        "The local stand-in backend of the Tovane campus client: plays the firm's servers on loopback."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({names.address, QStringLiteral("Listening address, loopback only (default 127.0.0.1)."), QStringLiteral("address"),
                      QStringLiteral("127.0.0.1")});
    parser.addOption({names.port, QStringLiteral("HTTPS port of the services (0: a free port, the default)."), QStringLiteral("port"),
                      QStringLiteral("0")});
    parser.addOption({names.controlPort, QStringLiteral("HTTP port of the test controls (0: a free port)."), QStringLiteral("port"),
                      QStringLiteral("0")});
    parser.addOption({names.reportPort,
                      QStringLiteral("First of the four HTTP ports of the login-failure report servers (0: free ports)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption({names.imPort, QStringLiteral("TCP port of the IM server (0: a free port)."), QStringLiteral("port"),
                      QStringLiteral("0")});
    parser.addOption({names.lookupPort, QStringLiteral("TCP port of the server lookup (0: a free port)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption({names.seed, QStringLiteral("Demo seed JSON (default: the one built in)."), QStringLiteral("file")});
    parser.addOption({names.state, QStringLiteral("State folder: the test CA and the server certificate."), QStringLiteral("dir")});
    parser.addOption({names.printConfig,
                      QStringLiteral("Write the client's SysConfig.plist for this server to FILE, and Settings.plist beside it."),
                      QStringLiteral("file")});
    parser.addOption({names.forumBenchmarkSeed,
                      QStringLiteral("Seed the forum at the benchmark's size (500 teams, 200 communities, 1,000 posts).")});
    parser.addOption({names.enrolDate,
                      QStringLiteral("Enrolment date of the current intake, yyyy-MM-dd (default: 1 September of the seed's newest grade)."),
                      QStringLiteral("date")});
    parser.addOption({names.microblogPath,
                      QStringLiteral("Serve the microblog's routes written without a leading \"/\" under this path (e.g. api)."),
                      QStringLiteral("path")});
    parser.addOption({names.microblogBenchmarkSeed, QStringLiteral("Seed the microblog at the benchmark's size (1,000 topics).")});
    parser.addOption({names.engagementBenchmarkSeed,
                      QStringLiteral("Seed the items and points at the benchmark's size (500 item types, 2,000 gifts, "
                                     "50 tasks and 120 months of sign-ins for one user).")});
    parser.addOption({names.smsCode, QStringLiteral("The code every SMS carries (default: a random one each time)."),
                      QStringLiteral("code")});
}

platform::Error usageError(const QString& description)
{
    return platform::Error::make(QStringLiteral("tovane.devserver.commandline"), 1, description);
}

std::optional<quint16> portValue(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return static_cast<quint16>(value);
}

} // namespace

platform::Result<CommandLine> CommandLine::parse(const QStringList& arguments, const QString& defaultStateFolder)
{
    QCommandLineParser parser;
    describeOptions(parser);
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().constFirst()));

    const OptionNames names;
    CommandLine command;
    command.help = parser.isSet(QStringLiteral("help"));
    command.version = parser.isSet(QStringLiteral("version"));
    command.options.address = parser.value(names.address);
    for (const auto& [name, target] : {std::pair{names.port, &command.options.port},
                                       std::pair{names.controlPort, &command.options.controlPort},
                                       std::pair{names.reportPort, &command.options.reportPort},
                                       std::pair{names.imPort, &command.options.imPort},
                                       std::pair{names.lookupPort, &command.options.lookupPort}}) {
        const auto port = portValue(parser.value(name));
        if (!port)
            return usageError(QStringLiteral("--%1 takes a port number from 0 to 65535").arg(name));
        *target = *port;
    }
    command.options.seedFile = parser.value(names.seed);
    command.options.stateFolder = parser.isSet(names.state) ? parser.value(names.state) : defaultStateFolder;
    command.printConfig = parser.value(names.printConfig);
    command.options.forumBenchmarkSeed = parser.isSet(names.forumBenchmarkSeed);
    if (parser.isSet(names.enrolDate)) {
        command.options.enrolDate = QDate::fromString(parser.value(names.enrolDate), Qt::ISODate);
        if (!command.options.enrolDate.isValid())
            return usageError(QStringLiteral("--%1 takes a date as yyyy-MM-dd").arg(names.enrolDate));
    }
    command.options.smsTestCode = parser.value(names.smsCode);
    command.options.microblogPath = parser.value(names.microblogPath);
    if (parser.isSet(names.microblogPath) && !detail::MicroblogBasePath::isValid(command.options.microblogPath))
        return usageError(QStringLiteral("--%1 takes a path of letters, digits, \"_\", \"-\" and \".\" such as api").arg(names.microblogPath));
    command.options.microblogBenchmarkSeed = parser.isSet(names.microblogBenchmarkSeed);
    command.options.engagementBenchmarkSeed = parser.isSet(names.engagementBenchmarkSeed);
    return command;
}

QString CommandLine::helpText()
{
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.helpText();
}

} // namespace devserver
