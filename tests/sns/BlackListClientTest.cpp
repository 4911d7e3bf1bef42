// The black-list client against the stand-in backend as 张磊: his pages stored and announced,
// changes written before their events, a refused change changing nothing, the check's value as
// it came, and the one session cookie the "friend" host wants.
#include "RelationBackendTest.h"

#include "UserStoreEnvironment.h"

#include "sns/core/SNSInterfaceInstance.h"
#include "sns/db/SNSDao.h"
#include "sns/net/YbNetReqKivBlacklist.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/LogRecorder.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BlackListClientTest : public RelationBackendTest {
protected:
    void TearDown() override
    {
        YbNetReqKivBlacklist::deleteSnsBlacklistManager();
        RelationBackendTest::TearDown();
    }
    void listen()
    {
        observers.addObserverExt(SNSInterfaceInstance::notifyNameForBlackListUpdated(),
                                 [this](const platform::Notification&) { ++listUpdates; });
        for (std::uint32_t code : {2205u, 2206u})
            observers.addObserverExt(QString::number(code), [this](const platform::Notification& note) {
                const quint64 uid = UiNotification::from(note)->exData().toULongLong();
                events.append({UiNotification::from(note)->dwTypeCode(), SNSDao::instance().isItInBlackList(uid)});
            });
    }
    int listUpdates = 0;
    QList<std::pair<std::uint32_t, bool>> events;
    NotificationObservers observers; // last: removed before the rest goes
};

TEST_F(BlackListClientTest, TheLoginUsersPageIsStoredAndAnotherUsersIsNot)
{
    listen();
    std::optional<Answer> other;
    YbNetReqKivBlacklist::netReqKivBlackListWithUserID(100002, 0, 30, recordInto(other));
    ASSERT_TRUE(waitFor(other));
    ASSERT_TRUE(other->success) << other->text.toStdString();
    EXPECT_EQ(other->result.value<QList<YbQXPeopleBlackPtr>>().size(), 30) << "the session's own list, whatever the uid";
    EXPECT_TRUE(blackRows().isEmpty());

    std::optional<Answer> own;
    YbNetReqKivBlacklist::netReqKivBlackListWithUserID(kZhangLei, 0, 30, recordInto(own));
    ASSERT_TRUE(waitFor(own));
    ASSERT_TRUE(own->success);
    EXPECT_EQ(blackRows().size(), 30);
    EXPECT_EQ(blackRows().first(), u"100125"_s);
    EXPECT_EQ(listUpdates, 1);

    std::optional<Answer> empty;
    YbNetReqKivBlacklist::netReqKivBlackListWithUserID(kZhangLei, 1, 30, recordInto(empty));
    ASSERT_TRUE(waitFor(empty));
    EXPECT_TRUE(empty->success);
    EXPECT_EQ(listUpdates, 1) << "an empty page posts nothing";
    EXPECT_EQ(lastHeader(u"/api/blacklist/list"_s, "Cookie"), "PHPSESSID=" + CurUserInfo::instance().strSid().toUtf8());
}

TEST_F(BlackListClientTest, AddAndRemoveWriteTheRowBeforeTheirEventsAndARefusalChangesNothing)
{
    listen();
    std::optional<Answer> added;
    YbNetReqKivBlacklist::netReqKivShiftBlackListRelation(true, 100002, recordInto(added));
    ASSERT_TRUE(waitFor(added));
    ASSERT_TRUE(added->success) << added->text.toStdString();
    EXPECT_EQ(added->result.toULongLong(), 100002u);
    std::optional<Answer> removed;
    YbNetReqKivBlacklist::netReqKivShiftBlackListRelation(false, 100002, recordInto(removed));
    ASSERT_TRUE(waitFor(removed));
    ASSERT_TRUE(removed->success);
    EXPECT_EQ(events, (QList<std::pair<std::uint32_t, bool>>{{2205, true}, {2206, false}}));

    script(u"/api/blacklist/new"_s, 201, QJsonObject{{u"msg"_s, u"稍后再试"_s}});
    std::optional<Answer> refused;
    YbNetReqKivBlacklist::netReqKivShiftBlackListRelation(true, 100003, recordInto(refused));
    ASSERT_TRUE(waitFor(refused));
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->text, u"稍后再试"_s);
    EXPECT_TRUE(blackRows().isEmpty());
    EXPECT_EQ(events.size(), 2);
}

TEST_F(BlackListClientTest, TheCheckHandsBackTheValueAsItCameOrTheServersText)
{
    struct Case {
        const char* name;
        QJsonObject scripted; // empty: the backend's own answer
        bool success;
        QVariant value;
        QString text;
    };
    const Case cases[] = {
        {"blocked", {}, true, 1, {}},
        {"only a text", QJsonObject{{u"msg"_s, u"查不到"_s}}, false, {}, u"查不到"_s},
    };
    for (const Case& c : cases) {
        if (!c.scripted.isEmpty())
            script(u"/api/blacklist/check"_s, 200, c.scripted);
        std::optional<Answer> checked;
        YbNetReqKivBlacklist::netReqKivCheckInBlackListwithUserID(100125, recordInto(checked));
        ASSERT_TRUE(waitFor(checked)) << c.name;
        EXPECT_EQ(checked->success, c.success) << c.name;
        EXPECT_EQ(checked->result.toLongLong(), c.value.toLongLong()) << c.name;
        EXPECT_EQ(checked->text, c.text) << c.name;
    }
}

TEST_F(BlackListClientTest, AFailedRequestReportsTheServersTextAndKeepsTheCookieOutOfTheLog)
{
    testsupport::LogRecorder log;
    script(u"/api/blacklist/list"_s, 500, QJsonObject{{u"msg"_s, u"坏了"_s}});
    std::optional<Answer> failed;
    YbNetReqKivBlacklist::netReqKivBlackListWithUserID(kZhangLei, 0, 30, recordInto(failed));
    ASSERT_TRUE(waitFor(failed));
    EXPECT_FALSE(failed->success);
    EXPECT_EQ(failed->text, u"坏了"_s);
    EXPECT_TRUE(log.contains(u"blacklist/list"_s)) << "the failure is logged";
    EXPECT_FALSE(log.contains(CurUserInfo::instance().strSid()));
}

} // namespace
