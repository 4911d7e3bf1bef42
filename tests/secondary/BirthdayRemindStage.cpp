#include "BirthdayRemindStage.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "testbackend/StandInBackend.h"
#include "user/core/CurUserInfo.h"

using namespace Qt::StringLiterals;

void BirthdayRemindStage::SetUp()
{
    BirthdayScreenStage::SetUp();
    m_observers.addObserverExt(u"1903"_s, [this](const platform::Notification& notification) {
        if (const UiNotification* event = UiNotification::from(notification))
            announced.append(event->exData().value<ChatMsgPtr>());
    });
}

void BirthdayRemindStage::TearDown()
{
    EXPECT_TRUE(settleRuns());
    m_observers.removeAllObservers();
    BirthdayScreenStage::TearDown();
}

bool BirthdayRemindStage::signIn(quint64 uid, const QString& account, const QString& password)
{
    const QString sid = testsupport::loginSession(server(), account, password);
    if (sid.isEmpty())
        return false;
    CurUserInfo& user = CurUserInfo::instance();
    user.setStrSid(sid);
    user.setQwUid(uid);
    user.setDwUnitId(testsupport::kSeedUnitId);
    user.setUserType(1);
    return true;
}

bool BirthdayRemindStage::settleRuns()
{
    return eventually([] { return pendingDispatchCount() == 0; });
}
