// tovane-imclient: a second client without screens for the end-to-end tests. It links the
// client's own libraries (IM service, handlers, message store), logs one user in to an IM
// server and takes line commands on standard input, answering each with JSON lines on standard
// output and a last line {"end": "<command>"}:
//
//   online                       waits until the link is online (answers {"online": true|false})
//   text <uid> <text...>         sends a text message to a user
//   picture <uid> <key>          sends a picture already on the file server (its key)
//   voice <uid> <wav path>       builds a voice message from the recording and sends it
//   typing <uid>                 sends a typing notice
//   group-text <gid> <type> <text...>   sends a text to a group
//   ack <uid>                    acknowledges every stored message of the peer
//   ack-group <gid>              acknowledges the group's newest message
//   rows <uid>                   the stored one-to-one rows with the peer, oldest first
//   group-rows <gid>             the stored rows of the group, oldest first
//   burst <uid> <first> <count> <prefix>  sends numbered texts "<prefix><n>"
//   resend <uid>                 sends every failed message to the peer again (answers {"resent": n,
//                                "texts": [their stored texts]})
//   states <uid>                 the send states of the messages to the peer
//   advance <ms>                 moves the virtual clock (with --virtual-clock)
//   status                       the link's state (0 offline, 1 connecting, 2 online)
//   drop                         closes the link (it reconnects as a dropped link does)
//   join-group <gid> <type> <text...>  asks to join the group (answers {"status": the answer's})
//   quit-group <gid> <type>      quits the group (answers {"status": the answer's})
//   confirm-group <gid> <type> <uid> <1|0> <text...>  agrees to (1) or refuses (0) the user's
//                                join request, the text as the reason
//   refresh-groups               fetches the joined lists again and stores them ({"refreshed"})
//   group <gid>                  the stored group: {"stored", "name", "members": [uid texts]}
//   app-messages <appid> <code>  the application's messages the link received, oldest first,
//                                once one came (none when none came in time): {"appid", "code",
//                                "bussid", "sender", "type", "body", "ackId"}
//   quit
//
// The group commands need --config.
//
// Options: --data-dir, --resources, --im-port, --uid, --sid, --unit, --group <gid>:<type> (a
// joined group, repeatable), --app-id (the product's, which names the point: another one makes
// a second point of a user logged in elsewhere on this machine), --virtual-clock, --now (the time
// its clock starts at: the test's, so both clients run on one day), --config (the
// stand-in backend's client configuration, in place of --im-port: its REST services and IM
// server, with the group module running on the user's stores). The IM server's address is
// 127.0.0.1.
#include "HeadlessImClient.h"

#include "platform/Sandbox.h"
#include "testsupport/SanitizerModules.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::refreshSanitizerModulesBeforeLeakCheck();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const auto option = [&parser](const char* name, const char* help) {
        parser.addOption({QString::fromLatin1(name), QString::fromLatin1(help), QStringLiteral("value")});
    };
    option("data-dir", "the client's data folder");
    option("resources", "the built resources");
    option("im-port", "the IM server's port on 127.0.0.1");
    option("uid", "the user");
    option("sid", "the user's session");
    option("unit", "the user's unit");
    option("group", "a joined group, <gid>:<type>");
    option("app-id", "the product's app id, which names the point");
    option("config", "the stand-in backend's client configuration");
    option("now", "the time the client's clock starts at, ISO 8601 with milliseconds");
    parser.addOption({QStringLiteral("virtual-clock"), QStringLiteral("timers move only with \"advance\"")});
    parser.process(app);

    HeadlessImClient::Options options;
    options.dataDir = parser.value(QStringLiteral("data-dir"));
    options.resources = parser.value(QStringLiteral("resources"));
    options.imPort = parser.value(QStringLiteral("im-port")).toUShort();
    options.uid = parser.value(QStringLiteral("uid")).toULongLong();
    options.sid = parser.value(QStringLiteral("sid"));
    options.unit = parser.value(QStringLiteral("unit")).toUInt();
    options.groups = parser.values(QStringLiteral("group"));
    options.config = parser.value(QStringLiteral("config"));
    options.virtualClock = parser.isSet(QStringLiteral("virtual-clock"));
    if (parser.isSet(QStringLiteral("now"))) {
        options.now = QDateTime::fromString(parser.value(QStringLiteral("now")), Qt::ISODateWithMs);
        if (!options.now.isValid()) {
            std::fprintf(stderr, "tovane-imclient: --now is not an ISO 8601 date and time\n");
            return 2;
        }
    }
    if (parser.isSet(QStringLiteral("app-id")))
        options.appId = parser.value(QStringLiteral("app-id")).toUInt();
    if (options.dataDir.isEmpty() || (options.imPort == 0 && options.config.isEmpty()) || options.uid == 0) {
        std::fprintf(stderr, "tovane-imclient: --data-dir, --im-port or --config, and --uid are needed\n");
        return 2;
    }
    HeadlessImClient client(options);
    if (!client.start()) {
        std::fprintf(stderr, "tovane-imclient: the client could not start\n");
        return 1;
    }
    // Standard input is read on a thread of its own; each line runs on the main thread.
    std::thread reader([&client] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString command = QString::fromStdString(line);
            QMetaObject::invokeMethod(qApp, [&client, command] { client.run(command); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    reader.detach();
    const int status = QCoreApplication::exec();
    client.stop();
    std::fflush(stdout);
    std::_Exit(status);
}
