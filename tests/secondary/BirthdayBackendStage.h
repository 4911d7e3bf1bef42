#pragma once

#include "testbackend/StandInBackendTest.h"

#include "foundation/event/NotificationObservers.h"
#include "message/ChatMsg.h"

#include "platform/VirtualClock.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

// The stand-in backend with 张磊 (100001) signed in and his databases set up, the birthday
// module's face registered, a virtual clock at the real time (the backend's seeded birthdays are
// placed from it) and the application messages announced (1903) recorded. For the birthday
// module's face and reminder tests.
class BirthdayBackendStage : public testsupport::StandInBackendTest {
public:
    static constexpr quint64 kZhangLei = 100001;
    static inline const QString kRemindListPath = QStringLiteral("/ajax/birthday/birthremindlist");

protected:
    devserver::DevServerOptions backendOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Makes the seeded user of the login the current one (session, id, unit); false on failure.
    bool signIn(quint64 uid, const QString& account, const QString& password);
    // The next answer of a route.
    void script(const QString& path, int status, const QJsonObject& body);
    // Waits, moving the virtual clock with real time, until no counted work is pending.
    bool settle();

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::TempDir m_cache;
    // Every 1903 event's message, in order.
    QList<ChatMsgPtr> announced;

private:
    NotificationObservers m_observers;
};
