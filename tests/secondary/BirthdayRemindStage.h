#pragma once

#include "BirthdayScreenStage.h"

#include "foundation/event/NotificationObservers.h"
#include "message/ChatMsg.h"

#include <QList>
#include <QString>

// The birthday stage with what the reminder tests add: the application messages announced (1903)
// recorded, another seeded user signed in on the same device, and a wait for the runs queued.
class BirthdayRemindStage : public BirthdayScreenStage {
public:
    static inline const QString kRemindListPath = QStringLiteral("/ajax/birthday/birthremindlist");

protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the seeded user of the login the current one (session, id, unit); false on failure.
    bool signIn(quint64 uid, const QString& account, const QString& password);
    // Waits, moving the virtual clock with real time, until no counted work is pending.
    [[nodiscard]] bool settleRuns();

    // Every 1903 event's message, in order.
    QList<ChatMsgPtr> announced;

private:
    NotificationObservers m_observers;
};
