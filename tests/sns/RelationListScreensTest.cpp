// The follow and fans lists driven like a finger against a scripted friends interface: paging
// until a short page, one page request at a time (a pull cancels the running one, the loading
// row shown again asks for nothing), the relation tags, the titles, the fans list reloading on a
// follow of its own user only, failed pages, and a closed screen cancelling its request.
#include "RelationScreensTest.h"

#include "sns/controller/relation/PeopleRelationCell.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFollow.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

class RelationListScreensTest : public RelationScreensTest {
protected:
    PeoplePageListViewController* open(const QString& kind, quint64 uid, const QString& name = u"李娜"_s)
    {
        SNSModuleInterfaceInstance factory;
        UIViewController* made = kind == u"follow" ? factory.followListViewControllerWithUserID(uid, name)
                                                   : factory.fansListViewControllerWithUserID(uid, name);
        auto* screen = dynamic_cast<PeoplePageListViewController*>(made);
        push(made);
        return screen;
    }
    // Answers every page as the user scrolls to the end, out of `total` people; the sizes of
    // the pages answered.
    QList<int> scrollThrough(PeoplePageListViewController* screen, int total)
    {
        QList<int> sizes;
        int given = 0;
        for (int answered = 0; answered < relations->requests.size(); ++answered) {
            const int size = std::min<int>(int(relations->requests[answered].size), total - given);
            given += size;
            sizes.append(size);
            answerPage(answered, size);
            scrollToEnd(screen);
        }
        return sizes;
    }
    static QString title(PeoplePageListViewController* screen) { return screen->navigationHeader()->centerTitleLabel()->text(); }
};

TEST_F(RelationListScreensTest, PagesAreAskedUntilAShortOneArrives)
{
    struct Case {
        const char* kind;
        int total;
        QList<int> pages;
        QList<std::uint64_t> asked;
    };
    const Case cases[] = {
        {"follow", 62, {30, 30, 2}, {1, 2, 3}},
        {"follow", 30, {30, 0}, {1, 2}},
        {"fans", 25, {20, 5}, {1, 2}},
        {"fans", 19, {19}, {1}},
        {"fans", 20, {20, 0}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.total);
        relations->requests.clear();
        PeoplePageListViewController* screen = open(QString::fromLatin1(c.kind), kOther);
        EXPECT_EQ(scrollThrough(screen, c.total), c.pages);
        EXPECT_EQ(pagesAsked(), c.asked);
        EXPECT_EQ(relations->requests.first().size, std::uint64_t(QLatin1StringView(c.kind) == "follow"_L1 ? 30 : 20));
        EXPECT_EQ(screen->records().size(), c.total);
        EXPECT_TRUE(screen->bReqOver());
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.total) << "no loading row after the last page";
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(RelationListScreensTest, OnePageRequestRunsAtATime)
{
    PeoplePageListViewController* screen = open(u"follow"_s, kOther);
    answerPage(0, 30);
    scrollToEnd(screen);
    ASSERT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 2}));

    // The loading row scrolled away and back while page 2 runs asks for nothing.
    screen->tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, false);
    scrollToEnd(screen);
    screen->tableView()->reloadData();
    scrollToEnd(screen);
    EXPECT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 2}));

    // A pull while page 2 runs cancels it and starts again from page 1.
    screen->refreshHeaderView()->triggerDelegateRefresh();
    settle();
    EXPECT_TRUE(relations->requests[1].operation->isCancelled());
    EXPECT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 2, 1}));
    EXPECT_TRUE(screen->bReLoading());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 30) << "the old rows stay, without the loading row";

    // A second pull during the reload does nothing.
    screen->refreshHeaderView()->triggerDelegateRefresh();
    settle();
    EXPECT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 2, 1}));

    answerPage(1, 30, 900000); // the cancelled page's late answer moves nothing
    answerPage(2, 4, 300000);
    EXPECT_FALSE(screen->bReLoading());
    ASSERT_EQ(screen->records().size(), 4) << "page 1 replaced the old rows";
    EXPECT_EQ(screen->records().first()->_id, 300100u);
}

TEST_F(RelationListScreensTest, TheRelationTagSaysHowThePersonRelatesToTheLoginUser)
{
    const QString mutual = platform::localizedString(u"YbQXVwCtrlPeopleFans_lb_Text_MutualConcern"_s);
    const QString followedByMe = platform::localizedString(u"YbQXVwCtrlPeopleFans_lb_Text_AttentionedTa"_s);
    const QString followsMe = platform::localizedString(u"YbQXVwCtrlPeopleFans_lb_Text_AttentionedMe"_s);
    struct Case {
        quint64 uid;
        bool followIt, followMe, ownList, ownListMutual;
        QString tag;
    };
    const Case cases[] = {
        {kZhangLei, true, true, false, false, QString()}, // the login user in another's list
        {kZhangLei, true, true, true, true, QString()},   // the login user in his own
        {kOther, false, true, true, true, mutual},        // own list, the screen's mutual flag
        {kOther, true, true, true, false, QString()},
        {kOther, true, true, false, false, mutual},
        {kOther, true, false, false, false, followedByMe},
        {kOther, false, true, false, false, followsMe},
        {kOther, false, false, false, false, QString()},
    };
    for (const Case& c : cases) {
        YbQXPeopleFans person;
        person._id = c.uid;
        person.followIt = c.followIt;
        person.followMe = c.followMe;
        EXPECT_EQ(YbQXVwCtrlPeopleFollow::relationTag(person, c.ownList, c.ownListMutual), c.tag)
            << c.uid << c.followIt << c.followMe << c.ownList;
    }
    ASSERT_FALSE(mutual.isEmpty());
}

TEST_F(RelationListScreensTest, OwnListsTagMutualByTheirOwnFlagAndAreTitledAsTheLoginUsers)
{
    const QString mutual = platform::localizedString(u"YbQXVwCtrlPeopleFans_lb_Text_MutualConcern"_s);
    struct Case {
        QString kind;
        QString titleKey;
        QStringList tags; // of a person following me, then of one I follow
    };
    const Case cases[] = {
        {u"follow"_s, u"YbQXVwCtrlPeopleFollow_lb_Title"_s, {mutual, QString()}},
        {u"fans"_s, u"YbQXVwCtrlPeopleFans_lb_Title"_s, {QString(), mutual}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        relations->requests.clear();
        PeoplePageListViewController* screen = open(c.kind, kZhangLei, u"随便什么名字"_s);
        EXPECT_TRUE(screen->bQueryDestIsLogin());
        EXPECT_EQ(title(screen), platform::format(platform::localizedString(c.titleKey), u"我"_s)) << "whatever name was passed";
        auto followsMe = std::make_shared<YbQXPeopleFollow>();
        followsMe->_id = 300001;
        followsMe->name = u"王芳"_s;
        followsMe->followMe = true;
        followsMe->fansCount = 12;
        auto followed = std::make_shared<YbQXPeopleFollow>(*followsMe);
        followed->_id = 300002;
        followed->followMe = false;
        followed->followIt = true;
        answerPeople(0, {followsMe, followed});
        QStringList tags;
        for (int row = 0; row < 2; ++row) {
            auto* cell = dynamic_cast<PeopleRelationCell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
            tags << (cell ? cell->relationTagLabel()->text() : u"<no cell>"_s);
        }
        EXPECT_EQ(tags, c.tags);
        uikittest::saveGalleryImage(u"sns_own_%1_list.png"_s.arg(c.kind));
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    PeoplePageListViewController* other = open(u"fans"_s, kOther, u"李娜"_s);
    EXPECT_FALSE(other->bQueryDestIsLogin());
    EXPECT_EQ(title(other), platform::format(platform::localizedString(u"YbQXVwCtrlPeopleFans_lb_Title"_s), u"李娜"_s));
}

TEST_F(RelationListScreensTest, AnotherUsersFansListReloadsOnAFollowOfThatUserOnly)
{
    PeoplePageListViewController* fans = open(u"fans"_s, kOther);
    answerPage(0, 3);
    SNSInterfaceInstance::notifyFollowAddedWithUid(kOther + 1);
    settle();
    EXPECT_EQ(pagesAsked().size(), 1) << "following somebody else leaves the list alone";
    SNSInterfaceInstance::notifyFollowRemovedWithUid(kOther);
    settle();
    EXPECT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 1}));
    EXPECT_TRUE(fans->bReLoading());
    navigation->popToRootViewControllerAnimated(false);
    settle();

    relations->requests.clear();
    open(u"fans"_s, kZhangLei);
    answerPage(0, 3);
    SNSInterfaceInstance::notifyFollowAddedWithUid(kZhangLei);
    SNSInterfaceInstance::notifyFollowAddedWithUid(kOther);
    settle();
    EXPECT_EQ(pagesAsked().size(), 1) << "the login user's own fans list never reloads on these";
    navigation->popToRootViewControllerAnimated(false);
    settle();

    relations->requests.clear();
    PeoplePageListViewController* follows = open(u"follow"_s, kZhangLei);
    answerPage(0, 3);
    SNSInterfaceInstance::notifyFollowAddedWithUid(kOther);
    settle();
    EXPECT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 1})) << "the login user's own follows reload on any follow";
    EXPECT_TRUE(follows->bReLoading());
}

TEST_F(RelationListScreensTest, AFailedPageShowsItsTextAndStopsPaging)
{
    PeoplePageListViewController* screen = open(u"follow"_s, kOther);
    answerPage(0, 30);
    scrollToEnd(screen);
    answerFailure(1, u"服务器开小差了"_s);
    EXPECT_TRUE(toasts().contains(u"服务器开小差了"_s));
    EXPECT_TRUE(screen->bNetException());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 30) << "the rows stay, the loading row goes";
    scrollToEnd(screen);
    EXPECT_EQ(pagesAsked().size(), 2);
    navigation->popToRootViewControllerAnimated(false);
    settle();

    relations->requests.clear();
    PeoplePageListViewController* blank = open(u"fans"_s, kOther);
    answerFailure(0, u"  "_s);
    EXPECT_TRUE(blank->bNetException());
    EXPECT_FALSE(toasts().contains(u"  "_s));
    EXPECT_EQ(blank->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(RelationListScreensTest, AClosedScreenCancelsItsRequestAndTheFansScreenLetsItsListGo)
{
    QPointer<PeoplePageListViewController> fans = open(u"fans"_s, kOther);
    answerPage(0, 20);
    scrollToEnd(fans);
    ASSERT_EQ(pagesAsked().size(), 2);
    fans->prepareDismissViewController();
    EXPECT_TRUE(relations->requests[1].operation->isCancelled());
    EXPECT_TRUE(fans->records().isEmpty());
    EXPECT_FALSE(fans->tableView());
    navigation->popToRootViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(fans) << "the popped screen is gone";
}

} // namespace
