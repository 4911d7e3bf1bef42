// The relation notifications: each posting operation's name, object and event; the observer
// operations; and the store hooks that empty a table, which post after the table changed.
#include "SnsStoreEnvironment.h"

#include "sns/db/SNSDao.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "foundation/event/UiNotification.h"

#include "testsupport/Wait.h"

#include <QDateTime>

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What one posted notification carried.
struct Heard {
    QString name;
    QVariantList object;
    std::uint32_t eventCode = 0;
    QVariant extra;
};

class RelationNotificationsTest : public SnsStoreEnvironment {
protected:
    // Records each named notification, and each relation event, in the order they came.
    void listen()
    {
        for (const QString& name : names)
            observers.addObserverExt(name, [this](const platform::Notification& note) {
                const auto* object = std::any_cast<QVariantList>(&note.object);
                heard.append({note.name, object ? *object : QVariantList(), 0, {}});
            });
        for (std::uint32_t code = 2205; code <= 2209; ++code)
            observers.addObserverExt(QString::number(code), [this](const platform::Notification& note) {
                const UiNotification* event = UiNotification::from(note);
                ASSERT_TRUE(event);
                EXPECT_EQ(event->dwStatusCode(), 200);
                heard.append({note.name, {}, event->dwTypeCode(), event->exData()});
            });
    }

    const QStringList names{SNSInterfaceInstance::notifyNameForFollowListUpdated(),
                            SNSInterfaceInstance::notifyNameForBlackListUpdated(),
                            SNSInterfaceInstance::notifyNameForUserMakeANewFollow(),
                            SNSInterfaceInstance::notifyNameForUserRemoveAFollow(),
                            SNSInterfaceInstance::notifyNameForUserHasANewBlackListMember(),
                            SNSInterfaceInstance::notifyNameForUserRemoveABlackListMember()};
    QList<Heard> heard;
    NotificationObservers observers; // last: removed before the rest goes
};

TEST_F(RelationNotificationsTest, EachChangeIsPostedByNameThenAsItsEvent)
{
    listen();
    const QVariantList pair{QVariant::fromValue<quint64>(kMe), QVariant::fromValue<quint64>(5)};
    struct Case {
        void (*post)();
        QString name;
        QVariantList object;
        std::uint32_t code;
        QVariant extra;
    };
    const Case cases[] = {
        {[] { SNSInterfaceInstance::notifyFollowListUpdated(); }, u"YbQXNotification_LoginUserFollowListUpdated"_s, {}, 2209, {}},
        {[] { SNSInterfaceInstance::notifyBlackListUpdated(); }, u"YbQXNotification_LoginUserBlackListUpdated"_s, {}, 2209, {}},
        {[] { SNSInterfaceInstance::notifyFollowAddedWithUid(5); }, u"PeopleRelationshipNotify_FindNewFriend"_s, pair, 2208,
         QVariant::fromValue<quint64>(5)},
        {[] { SNSInterfaceInstance::notifyFollowRemovedWithUid(5); }, u"PeopleRelationshipNotify_NoMoreFriend"_s, pair, 2207,
         QVariant::fromValue<quint64>(5)},
        {[] { SNSInterfaceInstance::notifyBlackListAddedWithUid(5); }, u"PeopleRelationshipNotify_HaveNewBlacklistMember"_s, pair,
         2205, QVariant::fromValue<quint64>(5)},
        {[] { SNSInterfaceInstance::notifyBlackListRemovedWithUid(5); }, u"PeopleRelationshipNotify_NoMoreInBlacklist"_s, pair,
         2206, QVariant::fromValue<quint64>(5)},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.post();
        ASSERT_EQ(heard.size(), 2) << c.name.toStdString();
        EXPECT_EQ(heard.at(0).name, c.name);
        EXPECT_EQ(heard.at(0).object, c.object) << c.name.toStdString();
        EXPECT_EQ(heard.at(1).eventCode, c.code) << c.name.toStdString();
        EXPECT_EQ(heard.at(1).extra.toULongLong(), c.extra.toULongLong()) << c.name.toStdString();
        EXPECT_EQ(heard.at(1).extra.isValid(), c.extra.isValid()) << c.name.toStdString();
    }
}

TEST_F(RelationNotificationsTest, ARemovedObserverHearsNothingMoreOfThatNameOnly)
{
    const auto sns = std::make_shared<SNSInterfaceInstance>();
    QStringList got;
    NotificationObservers observer;
    const auto record = [&got](const platform::Notification& note) { got.append(note.name); };
    sns->loginUserFollowListUpdatedAddObserver(observer, record);
    sns->loginUserBlackListUpdatedAddObserver(observer, record);
    sns->userMakeANewFollowAddObserver(observer, record);
    sns->userRemoveAFollowAddObserver(observer, record);
    sns->userHasANewBlackListMemberAddObserver(observer, record);
    sns->userRemoveABlackListMemberAddObserver(observer, record);
    const auto postAll = [] {
        SNSInterfaceInstance::notifyFollowListUpdated();
        SNSInterfaceInstance::notifyBlackListUpdated();
        SNSInterfaceInstance::notifyFollowAddedWithUid(5);
        SNSInterfaceInstance::notifyFollowRemovedWithUid(5);
        SNSInterfaceInstance::notifyBlackListAddedWithUid(5);
        SNSInterfaceInstance::notifyBlackListRemovedWithUid(5);
    };
    postAll();
    EXPECT_EQ(got, names);

    using Remove = void (SNSInterfaceInstance::*)(NotificationObservers&);
    const Remove removals[] = {&SNSInterfaceInstance::loginUserFollowListUpdatedRemoveObserver,
                               &SNSInterfaceInstance::loginUserBlackListUpdatedRemoveObserver,
                               &SNSInterfaceInstance::userMakeANewFollowRemoveObserver,
                               &SNSInterfaceInstance::userRemoveAFollowRemoveObserver,
                               &SNSInterfaceInstance::userHasANewBlackListMemberRemoveObserver,
                               &SNSInterfaceInstance::userRemoveABlackListMemberRemoveObserver};
    QStringList still = names;
    for (qsizetype i = 0; i < names.size(); ++i) {
        (sns.get()->*removals[i])(observer);
        still.removeOne(names.at(i));
        got.clear();
        postAll();
        EXPECT_EQ(got, still) << "after removing " << names.at(i).toStdString();
    }
}

TEST_F(RelationNotificationsTest, EmptyingATablePostsItsUpdateOnTheMainQueueAfterTheTableChanged)
{
    ASSERT_TRUE(setUpDatabases());
    auto record = std::make_shared<YbQXPeopleFollow>();
    record->_id = 5;
    ASSERT_EQ(SNSModuleInterfaceInstance::addFollowItRelationFromFollowFragment({record}, false).size(), 1);
    SNSModuleInterfaceInstance::addItInBlackListRelationFromUidFragment({6});
    QList<bool> tableEmptyWhenHeard;
    observers.addObserverExt(SNSInterfaceInstance::notifyNameForFollowListUpdated(), [&](const platform::Notification&) {
        tableEmptyWhenHeard.append(!SNSDao::instance().isFollowingIt(5));
    });
    observers.addObserverExt(SNSInterfaceInstance::notifyNameForBlackListUpdated(), [&](const platform::Notification&) {
        tableEmptyWhenHeard.append(!SNSDao::instance().isItInBlackList(6));
    });
    SNSModuleInterfaceInstance::removeAllFollowRelation();
    SNSModuleInterfaceInstance::removeAllBlackListRelation();
    EXPECT_TRUE(tableEmptyWhenHeard.isEmpty()) << "posted on the main queue, not at once";
    ASSERT_TRUE(testsupport::waitUntil([&] { return tableEmptyWhenHeard.size() == 2; }));
    EXPECT_EQ(tableEmptyWhenHeard, (QList<bool>{true, true}));
}

TEST(SnsTextsTest, AgeAndSexTextsOnTheSharedClock)
{
    platform::Clock::setShared(std::make_shared<platform::VirtualClock>(QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC)));
    struct Case {
        const char* birthday;
        const char* age;
    };
    for (const Case& c : {Case{"2000-12-31", "25"}, Case{"2000-06-15", "26"}, Case{"2000-06-16", "25"}, Case{"2026-01-01", "0"},
                          Case{"2030-01-01", "0"}, Case{"not a date", ""}, Case{"  ", ""}, Case{"", ""}})
        EXPECT_EQ(SNSInterfaceInstance::descriptionOfAgeWithVexoUBirthday(QString::fromUtf8(c.birthday)), QString::fromUtf8(c.age))
            << c.birthday;
    EXPECT_EQ(SNSInterfaceInstance::sexTypeForVexoUSex(2), 2u);
    EXPECT_EQ(SNSInterfaceInstance::sexTypeForVexoUSex(3), 0u);
}

} // namespace
