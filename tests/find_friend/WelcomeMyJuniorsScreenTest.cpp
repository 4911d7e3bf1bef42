// The tutor's juniors against the stand-in backend (张磊 tutors three), driven offscreen like a
// finger: the stored rows first, then the pages below the requests entry; the entry's red point
// from a stored unread application, event 1906 and the count of a load-more; a tap on the entry;
// the refresh after an agreement; failures and an empty page; back skipping the sign-up form.
#include "WelcomeScreenTest.h"

#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/MyJuniorListService.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"
#include "find_friend/junior_and_senior/view/MyJuniorCell.h"
#include "find_friend/junior_and_senior/view/NewStudentApplyCell.h"

#include "foundation/event/UiNotification.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "platform/NotificationCenter.h"
#include "UserStoreEnvironment.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace welcome_my_juniors_test {

using Screen = MyJuniorBrotherAndSisterViewController;

QList<quint64> uidsOf(const JuniorInfoList& juniors)
{
    QList<quint64> uids;
    for (const auto& junior : juniors)
        uids.append(junior->uid);
    return uids;
}

class WelcomeMyJuniorsScreenTest : public WelcomeScreenTest {
protected:
    void SetUp() override
    {
        WelcomeScreenTest::SetUp();
        becomeStudent(kTutor, u"2021110101"_s);
        m_readNotices = platform::NotificationCenter::defaultCenter().addObserver(
            WelcomeNewCategoryService::kJuniorsRequestHadRead, [this](const platform::Notification&) { ++m_read; });
    }

    static QString juniorsPage(int number)
    {
        return u"/pwlqs/older/viewCoachedNewerStudents/%1/page_no/%2/page_size/10"_s.arg(kTutor).arg(number);
    }
    static QJsonArray juniors(quint64 first, int count)
    {
        QJsonArray list;
        for (quint64 uid = first; uid < first + quint64(count); ++uid)
            list.append(QJsonObject{{u"uuid"_s, QString::number(uid)}, {u"username"_s, u"学弟%1"_s.arg(uid)},
                                    {u"gender"_s, int(uid % 3)}, {u"joindate"_s, 1756656000}});
        return list;
    }
    static void storeUnreadApplication()
    {
        storetest::userExecute(u"INSERT INTO msg (type, appid, appcode, read, ack, msg) VALUES (100, 62, '6202', 0, 0, '{}')"_s);
    }
    Screen* open()
    {
        auto* screen = ZqBaseViewController::create<Screen>();
        push(screen);
        return screen;
    }
    NewStudentApplyCell* entryOf(Screen* screen)
    {
        return dynamic_cast<NewStudentApplyCell*>(cellAt(screen->contentTableView(), 0));
    }
    bool redPointShown(Screen* screen)
    {
        NewStudentApplyCell* entry = entryOf(screen);
        return entry && !entry->redPointImageView()->isHidden();
    }

    int m_read = 0;
    platform::ObserverToken m_readNotices;
};

TEST_F(WelcomeMyJuniorsScreenTest, TheStoredJuniorsShowFirstThenThePagesBelowTheEntryWithItsRedPoint)
{
    auto stored = std::make_shared<JuniorInfo>();
    stored->uid = 100040;
    stored->name = u"陈默"_s;
    ASSERT_TRUE(JuniorAndSeniorDao::instance().addAgreedJuniorRecord({stored}));
    storeUnreadApplication();
    script(juniorsPage(1), 200, QJsonObject{{u"list"_s, juniors(100031, 3)}, {u"total"_s, 3}}, false, 1, 1500);

    Screen* screen = open();
    UITableView* table = screen->contentTableView();
    EXPECT_TRUE(headerShows(screen, u"我的学弟学妹"_s));
    EXPECT_EQ(screen->emptyLabel()->text(), u"加载中...."_s);
    EXPECT_EQ(screen->avatarView()->frame(), QRectF(277, 27, 29, 29));
    ASSERT_TRUE(waitFor([&] { return uidsOf(screen->myJuniorsArray()) == QList<quint64>{100040}; }))
        << "the stored junior first";
    ASSERT_TRUE(settlesWith(screen, 3));
    EXPECT_EQ(uidsOf(screen->myJuniorsArray()), (QList<quint64>{100031, 100032, 100033}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_TRUE(screen->emptyView()->isHidden());
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(JuniorAndSeniorDao::instance().getAgreedJuniorInfoList().size(), 4) << "the page was stored beside the old row";

    EXPECT_EQ(screen->applyCount(), 1) << "an unread application is stored";
    EXPECT_TRUE(redPointShown(screen));
    EXPECT_EQ(entryOf(screen)->titleLabel()->text(), u"新生请求"_s);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 58);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(), 60);
    auto* first = dynamic_cast<MyJuniorCell*>(cellAt(table, 1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uid(), 100031u);
    EXPECT_EQ(first->nameLabel()->text(), u"学弟100031"_s);
    EXPECT_DOUBLE_EQ(first->juniorTagBackgroundView()->frame().x(), first->nameLabel()->frame().right() + 10);
    table->setContentOffset(QPointF(0, 0));
    advance(300ms);
    uikittest::saveGalleryImage(u"find_friend_my_juniors.png"_s);

    // A tap on the entry clears the point at once, opens the requests and marks them read.
    uikittest::tapView(entryOf(screen));
    EXPECT_EQ(screen->applyCount(), 0);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<MyJuniorApplyListViewController*>(topScreen()) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return m_read == 1; }));
    navigation->popViewControllerAnimated(false);
    advance(300ms);
    EXPECT_FALSE(redPointShown(screen)) << "coming back brings no point";

    // Event 1906 asks the store again; another code changes nothing.
    storeUnreadApplication();
    UiNotification other = UiNotification::initWithCode(1905, 0);
    other.setDwTypeCode(Screen::kApplyMessagesEvent + 1);
    platform::NotificationCenter::defaultCenter().post(u"1906"_s, other);
    ASSERT_TRUE(countedWorkDone());
    advance(100ms);
    EXPECT_FALSE(redPointShown(screen));
    UiNotification::initWithCode(Screen::kApplyMessagesEvent, 0).postNotification();
    ASSERT_TRUE(waitFor([&] { return redPointShown(screen); }));
    EXPECT_EQ(screen->applyCount(), 1);
}

TEST_F(WelcomeMyJuniorsScreenTest, AFullPageKeepsLoadMoreWhoseCountSetsThePointAndAShortPageEndsIt)
{
    script(juniorsPage(1), 200, QJsonObject{{u"list"_s, juniors(200000, 10)}, {u"total"_s, 13}});
    script(juniorsPage(2), 200, QJsonObject{{u"list"_s, juniors(200010, 3)}, {u"total"_s, 13}});
    script(u"/pwlqs/older/applyCoachCount/%1"_s.arg(kTutor), 200, QJsonObject{{u"total"_s, 4}});
    Screen* screen = open();
    UITableView* table = screen->contentTableView();
    ASSERT_TRUE(settlesWith(screen, 10));
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    EXPECT_EQ(screen->applyCount(), 0);

    zq_beginLoadMore(table);
    ASSERT_TRUE(settlesWith(screen, 13));
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    EXPECT_EQ(screen->applyCount(), 4) << "the server's count of requests";
    EXPECT_EQ(screen->myService().start(), 3u);
    table->reloadData();
    EXPECT_TRUE(redPointShown(screen));

    // A junior with no sex shows no tag, also in a reused row that showed one.
    auto* row = ZqBaseTableViewCell::create<MyJuniorCell>(UITableViewCellStyle::Default, MyJuniorCell::kReuseIdentifier);
    const struct {
        qint32 sex;
        bool tagShown;
    } sexes[] = {{1, true}, {0, false}, {2, true}, {9, true}, {0, false}};
    for (const auto& sex : sexes) {
        row->setSexType(sex.sex);
        EXPECT_EQ(!row->juniorTagBackgroundView()->image().isNull(), sex.tagShown) << "sex " << sex.sex;
    }
    delete row;
}

TEST_F(WelcomeMyJuniorsScreenTest, FailuresKeepTheRowsAndAnEmptyPageLeavesOnlyTheEntry)
{
    Screen* screen = open();
    ASSERT_TRUE(settlesWith(screen, 3)) << "the seed's three juniors";

    script(juniorsPage(1), 500, QJsonObject{{u"msg"_s, u"服务器开小差"_s}});
    zq_beginRefreshing(screen->contentTableView());
    ASSERT_TRUE(waitFor([&] { return shownMessage() == Screen::kFailureText; }));
    EXPECT_EQ(screen->myJuniorsArray().size(), 3);

    // An agreement elsewhere refreshes the list: this time an empty page.
    script(juniorsPage(1), 200, QJsonObject{{u"list"_s, QJsonArray()}, {u"total"_s, 0}});
    platform::NotificationCenter::defaultCenter().post(MyJuniorApplyListViewController::kAddNewJuniorNotification);
    ASSERT_TRUE(settlesWith(screen, 0));
    EXPECT_EQ(screen->contentTableView()->numberOfRowsInSection(0), 1) << "only the entry row";
    EXPECT_FALSE(screen->emptyView()->isHidden());
    EXPECT_EQ(screen->emptyLabel()->text(), QString());
    // The first failure's message still covers the window, as a message over the screen does
    // once it has faded in, until its second has passed.
    ASSERT_TRUE(waitFor([] { return shownMessage().isEmpty(); }));
    EXPECT_TRUE(uikittest::takesTouches(entryOf(screen))) << "the table lies in front of the empty view";

    script(juniorsPage(1), 500, QJsonObject{{u"msg"_s, u"服务器开小差"_s}});
    advance(1500ms);
    zq_beginRefreshing(screen->contentTableView());
    ASSERT_TRUE(waitFor([&] { return !isPulling(screen->contentTableView()); }));
    EXPECT_EQ(shownMessage(), QString()) << "no text without rows";
    EXPECT_EQ(screen->contentTableView()->numberOfRowsInSection(0), 1);
}

TEST_F(WelcomeMyJuniorsScreenTest, BackSkipsTheSignUpFormRightBelow)
{
    push(ZqBaseViewController::create<SeniorSignUpViewController>());
    Screen* screen = open();
    screen->leftHeaderButtonClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return topScreen() == host; })) << "the form was skipped";

    auto* other = new UIViewController;
    push(other);
    screen = open();
    screen->leftHeaderButtonClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return topScreen() == other; }));
}

} // namespace welcome_my_juniors_test
