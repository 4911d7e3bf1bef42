#pragma once

#include "message/ChatMsg.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"

#include <QDateTime>

// A test with the application's built resources, the time zone fixed at UTC+8, a virtual clock
// and, when asked, the current user's databases set up from the templates in a temporary cache
// folder (the user database encrypted, as at a login).
class MessageTestEnvironment : public testsupport::VirtualClockTest {
protected:
    static constexpr quint64 kMe = 3000001;
    static constexpr quint64 kFriend = 3000002;

    void SetUp() override;
    void TearDown() override;

    // Sets up the current user's databases; false when that failed.
    bool setUpUserDatabase();
    QString userDatabasePath() const;

    static QDateTime shanghai(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // A received chat message from the friend to me, its content decoded.
    static ChatMsgPtr received(const QString& text, quint32 time, quint64 ackId = 0, quint64 omsId = 0);
    // A chat message I send to the friend.
    static ChatMsgPtr sent(const QString& text, quint32 time);

    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    bool m_databasesOpen = false;
};
