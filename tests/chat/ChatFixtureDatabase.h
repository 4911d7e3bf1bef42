#pragma once

#include "message/ChatMsg.h"
#include "message/GroupMsg.h"
#include "message/RecentInfo.h"
#include "message/SysMsg.h"

#include "testsupport/TempDir.h"

#include <QList>
#include <QString>

// The current user's databases from the templates in a temporary cache folder (the user
// database encrypted, as at a login), with builders that store rows of `msg`, `groupmsg`,
// `sysmsg` and `recent` through the application's own tables. Shared by the chat tests.
class ChatFixtureDatabase {
public:
    static constexpr quint64 kMe = 3000001;
    static constexpr quint64 kPeer = 3000002;

    ChatFixtureDatabase();
    ~ChatFixtureDatabase();
    ChatFixtureDatabase(const ChatFixtureDatabase&) = delete;
    ChatFixtureDatabase& operator=(const ChatFixtureDatabase&) = delete;

    // Opens the databases of kMe; false when that failed.
    bool open();
    QString userDatabasePath() const;

    // One-to-one messages with `peer` (received unless `fromMe`), stored in order; answers them
    // with their row ids.
    ChatMsgPtr addChat(const QString& text, quint32 time, bool fromMe = false, quint64 peer = kPeer,
                       qint32 sendStatus = MsgBase::Sent);
    // The same in the open store of another user, `me`, read and acknowledged.
    static ChatMsgPtr storeChat(quint64 me, quint64 peer, const QString& text, quint32 time, bool fromMe,
                                qint32 sendStatus = MsgBase::Sent);
    // `count` received texts "message <n>" one minute apart from `firstTime`.
    QList<ChatMsgPtr> addChats(int count, quint32 firstTime, quint64 peer = kPeer);
    GroupMsgPtr addGroup(const QString& gid, quint64 sender, const QString& text, quint32 time);
    // A headline as the IM link stores it: the summary as the message, its HTML body as the
    // stored display text.
    GroupMsgPtr addHeadline(const QString& gid, const QString& summary, const QString& html, quint32 time);
    SysMsgPtr addSys(quint32 type, const QString& text, quint32 time);
    // The conversation row of a one-to-one message.
    std::shared_ptr<RecentInfo> addRecent(const ChatMsgPtr& last);

private:
    testsupport::TempDir m_cache;
    bool m_open = false;
};
