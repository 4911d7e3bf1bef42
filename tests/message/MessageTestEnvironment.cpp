#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "UserStoreEnvironment.h"

#include "platform/Bundle.h"

#include <QTimeZone>

#include <ctime>

void MessageTestEnvironment::SetUp()
{
    VirtualClockTest::SetUp();
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kMe);
}

void MessageTestEnvironment::TearDown()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    platform::Bundle::setMainResourcePath({});
    VirtualClockTest::TearDown();
}

bool MessageTestEnvironment::setUpUserDatabase()
{
    m_databasesOpen = storetest::setUpUserDatabases(cache.path(), kMe);
    return m_databasesOpen;
}

QString MessageTestEnvironment::userDatabasePath() const
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabasePath();
}

QDateTime MessageTestEnvironment::shanghai(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone("Asia/Shanghai"));
}

namespace {

// A chat message between the two users of the tests, its content decoded.
ChatMsgPtr chatMessage(quint64 from, quint64 to, quint64 peer, const QString& text, quint32 time)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = from;
    message->toUid = to;
    message->friendUid = peer;
    message->text = text;
    message->setTime(time);
    ChatMsgProcess::decodeMessageContent(message);
    return message;
}

} // namespace

ChatMsgPtr MessageTestEnvironment::received(const QString& text, quint32 time, quint64 ackId, quint64 omsId)
{
    ChatMsgPtr message = chatMessage(kFriend, kMe, kFriend, text, time);
    message->ackId = ackId;
    message->omsId = omsId;
    message->notifyNum = 1;
    return message;
}

ChatMsgPtr MessageTestEnvironment::sent(const QString& text, quint32 time)
{
    ChatMsgPtr message = chatMessage(kMe, kFriend, kFriend, text, time);
    message->isSendByMe = true;
    message->setSendStatus(MsgBase::Sending);
    return message;
}
