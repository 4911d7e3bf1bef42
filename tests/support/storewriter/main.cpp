// tovane-storewriter: the child of the stores' crash tests. It writes through the real stores
// and acknowledges each write on standard output only after its commit, until it is killed:
//
//   messages <cache folder> <first>   sets up the user's databases as a login does and prints
//                                     "ready <user database path>"; then stores received chat
//                                     messages numbered from <first> in batches of one to four,
//                                     as the receiver does, and prints each one's number
//   records <cache folder> <first>    the same with key/value records of the user database:
//                                     record <n> is two keys of owner <n>, written together
//   encrypt <database path>           prints "start", encrypts the plain file in place, then
//                                     prints "done" or "failed <reason>"
//   rekey <database path>             the same for the rekey of a store of the shipped passphrase
//                                     to the installation key 32 x 'k' (hexadecimal, as stored)
//
// The data root (user defaults) is the cache folder's parent. Each line is one write(2), so a
// kill never leaves half a line in the pipe.
#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreKeys.h"
#include "foundation/kvdb/KeyValueDao.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "UserDatabaseSetUp.h"

#include "platform/Bundle.h"
#include "platform/Result.h"
#include "platform/Sandbox.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <unistd.h>

#include <functional>

namespace {

constexpr quint64 kMe = 3000001;
constexpr quint64 kFriend = 3000002;
// The most numbers one run writes: far more than a test waits for before its kill.
constexpr quint64 kMostWrites = 100000;

void say(const QByteArray& line)
{
    const QByteArray whole = line + '\n';
    if (::write(STDOUT_FILENO, whole.constData(), size_t(whole.size())) != whole.size())
        ::_exit(3); // the parent is gone
}

int fail(const QString& reason)
{
    say("failed " + reason.toUtf8());
    return 1;
}

// The key/value table of the user database, as the public-service accounts use it.
class UserKeyValueStore : public KeyValueDao {
public:
    QString table() const override { return QStringLiteral("PublicSrvInfo"); }
    QString identification() const override { return QStringLiteral("pspid"); }
    QString key() const override { return QStringLiteral("pspkey"); }
    QString value() const override { return QStringLiteral("pspvalue"); }
    std::shared_ptr<DatabaseQueueRecusive> queue() const override
    {
        return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    }
};

// A received chat message as the receiver makes it from a server packet, its content decoded.
ChatMsgPtr receivedMessage(quint64 number)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = kFriend;
    message->toUid = kMe;
    message->friendUid = kFriend;
    message->setTime(1700000000 + quint32(number % 1000000));
    message->type = 0;
    message->subType = 1;
    // Long enough that a burst spills over pages.
    message->text = QStringLiteral("burst %1 ").arg(number) + QString(200, QChar(0x6D88));
    message->ackId = number;
    message->omsId = number;
    message->notifyNum = 1;
    ChatMsgProcess::decodeMessageContent(message);
    return message;
}

int writeMessages(quint64 first)
{
    for (quint64 number = first; number < first + kMostWrites;) {
        const quint64 batch = 1 + number % 4;
        QList<ChatMsgPtr> messages;
        for (quint64 i = 0; i < batch; ++i)
            messages.append(receivedMessage(number + i));
        if (!MsgDao::instance().saveReceivedChatMsgs(messages, [](const ChatMsgPtr&, bool) {}))
            return fail(QStringLiteral("the messages from %1 were not stored").arg(number));
        for (quint64 i = 0; i < batch; ++i)
            say(QByteArray::number(number + i));
        number += batch;
    }
    return 0;
}

int writeRecords(quint64 first)
{
    UserKeyValueStore store;
    for (quint64 number = first; number < first + kMostWrites; ++number) {
        const QString value = QStringLiteral("record %1").arg(number);
        if (!store.addRecords({{QStringLiteral("name"), value}, {QStringLiteral("note"), value}}, number))
            return fail(QStringLiteral("record %1 was not stored").arg(number));
        say(QByteArray::number(number));
    }
    return 0;
}

int convert(const QString& path, const std::function<platform::Status(const QString&)>& conversion)
{
    say("start");
    const platform::Status done = conversion(path);
    if (!done)
        return fail(done.error().localizedDescription());
    say("done");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString mode = arguments.value(1);
    const QByteArray shipped = SqliteDBEncryptManager::databasePassphrase();
    if (mode == u"encrypt" && arguments.size() == 3)
        return convert(arguments.at(2), [&](const QString& path) { return SqliteDBEncryptManager::encryptExistDatabase(path, shipped); });
    if (mode == u"rekey" && arguments.size() == 3) {
        StoreKeys::setInstallationKey(QByteArray(StoreKeys::kInstallationKeyLength, 'k'));
        return convert(arguments.at(2), [&](const QString& path) {
            return SqliteDBEncryptManager::rekeyDatabase(path, shipped, StoreKeys::storeKey());
        });
    }
    if ((mode != u"messages" && mode != u"records") || arguments.size() != 4)
        return fail(QStringLiteral("usage: messages|records <cache folder> <first>, or encrypt|rekey <path>"));

    const QString cache = arguments.at(2);
    const quint64 first = arguments.at(3).toULongLong();
    if (!platform::Sandbox::setDataRoot(QFileInfo(cache).absolutePath()))
        return fail(QStringLiteral("no data root"));
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kMe);
    if (!storetest::setUpUserDatabases(cache, kMe))
        return fail(QStringLiteral("the user's databases were not set up"));
    say("ready " + DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabasePath().toUtf8());
    return mode == u"messages" ? writeMessages(first) : writeRecords(first);
}
