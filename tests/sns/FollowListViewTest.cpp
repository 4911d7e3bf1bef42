// The follow list embedded in a host: the stored follows read by pages of 50 (an exact multiple
// costing one empty read more), a follow without a profile left out of rows and search, users
// listed apart and still found, names shared between them and the rows told apart by their ids,
// the relation events that reload it, overlapping reloads showing the newest, the search and the
// taps; a PNG of the list with told-apart names.
#include "FriendListsTest.h"

#include "sns/controller/FollowListViewController.h"

#include "foundation/event/UiNotification.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kFirstFollow = 200001;

class FollowHost : public FollowListViewControllerDelegate {
public:
    void followListViewControllerDidSelectedRow(quint64 uid) override { picked.append(uid); }
    QList<quint64> picked;
};

class FollowListViewTest : public FriendListsTest {
protected:
    void TearDown() override
    {
        if (list)
            list->setDelegate(nullptr);
        FriendListsTest::TearDown();
    }
    // A follow as the store reads it: the id and the nickname kept with the follow.
    static DetailUserInfoPtr follow(quint64 uid, const QString& nickname = {})
    {
        auto entry = std::make_shared<DetailUserInfo>();
        entry->qwUid = uid;
        entry->strNickName = nickname;
        return entry;
    }
    // `count` follows, each with a profile named after its number.
    void follows(int count)
    {
        for (int i = 0; i < count; ++i) {
            const quint64 uid = kFirstFollow + i;
            friends->follows.append(follow(uid));
            users->add(uid, QString(), QString(), u"用户%1"_s.arg(i));
        }
    }
    void open(const QList<DetailUserInfoPtr>& apart = {})
    {
        list = new FollowListViewController(QRectF(0, 0, 320, 504));
        list->setAtSelectArray(apart);
        embed(list);
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (const DetailUserInfoPtr& row : list->uiDataArray())
            names.append(row->name());
        return names;
    }
    QList<quint64> uids(const QList<DetailUserInfoPtr>& records) const
    {
        QList<quint64> found;
        for (const DetailUserInfoPtr& record : records)
            found.append(record->qwUid);
        return found;
    }
    void post(std::uint32_t code, std::int64_t status)
    {
        UiNotification::initWithCode(code, status).postNotification();
        // The event reaches the list on the main queue, and its reload runs after that.
        settleRefresh();
    }

    QPointer<FollowListViewController> list; // owned by the host screen
};

TEST_F(FollowListViewTest, TheStoreIsReadInPagesOfFiftyUntilOneIsNotFull)
{
    struct Case {
        int follows;
        QList<std::uint64_t> reads;
    };
    for (const Case& c : {Case{0, {0}}, Case{49, {0}}, Case{50, {0, 50}}, Case{100, {0, 50, 100}}}) {
        friends->follows.clear();
        friends->followReads.clear();
        follows(c.follows);
        open();
        EXPECT_EQ(friends->followReads, c.reads) << c.follows;
        EXPECT_EQ(list->uiDataArray().size(), c.follows);
        EXPECT_EQ(list->followTableView()->alpha(), c.follows ? 1 : 0) << "the table hides when there is no one";
        EXPECT_EQ(list->emptyView()->alpha(), c.follows ? 0 : 1);
        delete list;
    }
}

TEST_F(FollowListViewTest, RowsShowTheProfileAndAFollowWithoutOneIsLeftOut)
{
    friends->follows = {follow(200001, u"小王"_s), follow(200002, u"无档案"_s), follow(200003)};
    users->add(200001, u"王"_s, u"今天也要加油"_s, u"王芳"_s);
    users->add(200003, QString(), QString(), u"李雷"_s);
    open();
    EXPECT_EQ(uids(list->uiDataArray()), (QList<quint64>{200001, 200003}));
    EXPECT_EQ(rowNames(), (QStringList{u"小王"_s, u"李雷"_s})) << "the follow's nickname first, else the user name";
    auto* row = dynamic_cast<UserCell*>(list->followTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lbMemo()->text(), u"今天也要加油"_s);
    EXPECT_EQ(uids(list->searchListWithInfo(u"无档案"_s)), QList<quint64>{}) << "not searchable either";
    EXPECT_EQ(uids(list->searchListWithInfo(u"小"_s)), QList<quint64>{200001});
    EXPECT_EQ(uids(list->searchListWithInfo(u"雷"_s)), QList<quint64>{200003});
    EXPECT_EQ(uids(list->searchListWithInfo(QString())), QList<quint64>{});
}

TEST_F(FollowListViewTest, AUserListedApartIsNotARowButIsStillFound)
{
    friends->follows = {follow(200001, u"跟随名"_s), follow(200002)};
    users->add(200001, u"档案名"_s, QString(), u"王芳"_s);
    users->add(200002, QString(), QString(), u"李雷"_s);
    // A record of its own, not the directory's: the user directory hands out a new record per
    // lookup, so the list matches by user id.
    auto apart = std::make_shared<DetailUserInfo>();
    apart->qwUid = 200001;
    apart->strNickName = u"档案名"_s;
    open({apart});
    EXPECT_EQ(uids(list->uiDataArray()), QList<quint64>{200002});
    ASSERT_EQ(list->arrOftenSelect().size(), 1);
    EXPECT_EQ(list->arrOftenSelect().first()->qwUid, 200001u);
    EXPECT_EQ(list->arrOftenSelect().first()->strNickName, u"跟随名"_s) << "the follow's nickname";
    EXPECT_EQ(uids(list->searchListWithInfo(u"跟随"_s)), QList<quint64>{200001});

    // Only users apart: the list is not empty.
    friends->follows = {follow(200001)};
    list->reloadTable();
    settle();
    EXPECT_TRUE(list->uiDataArray().isEmpty());
    EXPECT_EQ(list->followTableView()->alpha(), 1);
}

TEST_F(FollowListViewTest, SharedNamesAreToldApartByTheirIds)
{
    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> apart; // nickname, user name
        QList<QString> rowUserNames;
        QStringList apartNames;
        QStringList rowNames;
    };
    const Case cases[] = {
        {"two users apart with one user name", {{u"甲"_s, u"张伟"_s}, {u"乙"_s, u"张伟"_s}}, {u"李雷"_s},
         {u"张伟(300000)"_s, u"张伟(300001)"_s}, {u"李雷"_s}},
        {"a row named like a user's nickname apart", {{u"李雷"_s, u"李雷雷"_s}}, {u"李雷"_s, u"韩梅梅"_s},
         {u"李雷雷(300000)"_s}, {u"李雷(200000)"_s, u"韩梅梅"_s}},
        {"nothing shared", {{u"甲"_s, u"张伟"_s}}, {u"李雷"_s}, {u"甲"_s}, {u"李雷"_s}},
        {"texts that are not given never match", {{QString(), QString()}}, {QString()}, {u"300000"_s}, {u"200000"_s}},
    };
    for (const Case& c : cases) {
        friends->follows.clear();
        QList<DetailUserInfoPtr> apart;
        for (int i = 0; i < c.apart.size(); ++i)
            apart.append(users->add(300000 + i, c.apart.at(i).first, QString(), c.apart.at(i).second));
        for (int i = 0; i < c.rowUserNames.size(); ++i) {
            friends->follows.append(follow(200000 + i));
            users->add(200000 + i, QString(), QString(), c.rowUserNames.at(i));
        }
        open(apart);
        QStringList apartNames;
        for (const DetailUserInfoPtr& record : list->arrOftenSelect())
            apartNames.append(record->name());
        EXPECT_EQ(apartNames, c.apartNames) << c.what;
        EXPECT_EQ(rowNames(), c.rowNames) << c.what;
        delete list;
    }
}

TEST_F(FollowListViewTest, RelationEventsReloadTheList)
{
    follows(2);
    open();
    struct Event {
        std::uint32_t code;
        std::int64_t status;
        bool reloads;
    };
    for (const Event& e : {Event{2207, 200, true}, Event{2207, 404, true}, Event{2205, 403, true}, Event{2205, 500, false},
                           Event{2208, 200, true}, Event{2208, 404, false}, Event{2209, 200, true}, Event{2209, 404, false},
                           Event{2206, 200, false}}) {
        const qsizetype before = friends->followReads.size();
        post(e.code, e.status);
        EXPECT_EQ(friends->followReads.size() > before, e.reloads) << e.code << " " << e.status;
    }
}

TEST_F(FollowListViewTest, OverlappingReloadsShowTheNewest)
{
    follows(1);
    open();
    friends->holdRead = true;
    friends->follows = {follow(200001), follow(200002)};
    users->add(200002, QString(), QString(), u"旧"_s);
    list->reloadTable();
    ASSERT_TRUE(testsupport::waitUntil([] {
        std::lock_guard lock(friends->mutex);
        return friends->readHeld;
    }));
    {
        std::lock_guard lock(friends->mutex);
        friends->follows = {follow(200003)};
    }
    users->add(200003, QString(), QString(), u"新"_s);
    list->reloadTable();
    ASSERT_TRUE(testsupport::waitUntil([this] { return !list->uiDataArray().isEmpty() && list->uiDataArray().first()->qwUid == 200003; }));
    friends->releaseRead();
    settle();
    EXPECT_EQ(uids(list->uiDataArray()), QList<quint64>{200003}) << "the older reload's late answer is dropped";
}

TEST_F(FollowListViewTest, ARowOpensTheChatAndAnAvatarTheHomePageUnlessTheHostTakesThem)
{
    friends->follows = {follow(200001, u"小王"_s)};
    users->add(200001, QString(), QString(), u"王芳"_s);
    open();
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);
    list->didSelectRowAtIndexPath(list->followTableView(), first);
    settle();
    EXPECT_EQ(topTitle(), u"chat 200001 unit 0"_s);
    navigation->popViewControllerAnimated(false);
    settle();
    list->userfaceDidClickWithIndexPath(first);
    settle();
    EXPECT_EQ(topTitle(), u"home 200001 '小王'"_s);
    navigation->popViewControllerAnimated(false);
    settle();

    FollowHost chooser;
    list->setDelegate(&chooser);
    list->didSelectRowAtIndexPath(list->followTableView(), first);
    list->userfaceDidClickWithIndexPath(first);
    list->userfaceDidClickWithIndexPath(NSIndexPath::indexPathForRow(3, 0));
    settle();
    EXPECT_EQ(chooser.picked, (QList<quint64>{200001, 200001})) << "a row beyond the list names nobody";
    EXPECT_EQ(topTitle(), host->title());
}

TEST_F(FollowListViewTest, TheSearchMatchesNamesAsTypedAndIdsAndSpellingsInLowerCase)
{
    friends->follows = {follow(200001), follow(200002)};
    auto add = [this](quint64 uid, const QString& userName, const QString& workId, const QString& spell) {
        auto user = std::const_pointer_cast<DetailUserInfo>(users->add(uid, QString(), QString(), userName));
        user->strWorkId = workId;
        user->strSpell1 = spell;
        user->strSpell2 = spell.left(2);
    };
    add(200001, u"Wang Fang"_s, u"t2020a"_s, u"wangfang"_s);
    add(200002, u"李雷"_s, u"s1999"_s, u"lilei"_s);
    open();
    struct Search {
        QString text;
        QList<quint64> found;
    };
    for (const Search& s : {Search{u"Wang"_s, {200001}}, Search{u"wang"_s, {200001}}, Search{u"T2020A"_s, {200001}},
                            Search{u"LI"_s, {200002}}, Search{u"19"_s, {200002}}, Search{u"Fang"_s, {200001}},
                            Search{u"FANG"_s, {200001}}, Search{u"x"_s, {}}})
        EXPECT_EQ(uids(list->searchListWithInfo(s.text)), s.found) << s.text.toStdString();
}

TEST_F(FollowListViewTest, Gallery)
{
    friends->follows = {follow(200001), follow(200002)};
    const DetailUserInfoPtr apart = users->add(300001, u"张伟"_s, u"常被提到"_s, u"张伟"_s);
    users->add(200001, QString(), u"今天也要加油"_s, u"张伟"_s);
    users->add(200002, QString(), QString(), u"李雷"_s);
    open({apart});
    EXPECT_EQ(rowNames(), (QStringList{u"张伟(200001)"_s, u"李雷"_s}));
    uikittest::saveGalleryImage(u"sns_follow_list.png"_s);
}

} // namespace
