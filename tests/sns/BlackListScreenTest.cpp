// The black list driven like a finger against a scripted friends interface: pages of 20 from
// page 0, a removal with its overlay and its answers (the only person, a person gone after a
// reload, a refusal with its text or the network text), the title of another user over the
// login user's rows, and a closed screen cancelling both requests; a PNG with the overlay.
#include "RelationScreensTest.h"

#include "sns/controller/relation/PersonButtonCell.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleBlackList.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

class BlackListScreenTest : public RelationScreensTest {
protected:
    YbQXVwCtrlPeopleBlackList* open(quint64 uid = kZhangLei, const QString& name = u"张磊"_s)
    {
        UIViewController* made = SNSModuleInterfaceInstance().blackListViewControllerWithUserID(uid, name);
        push(made);
        return dynamic_cast<YbQXVwCtrlPeopleBlackList*>(made);
    }
    void tapRemove(YbQXVwCtrlPeopleBlackList* screen, int row)
    {
        auto* cell = dynamic_cast<PersonButtonCell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(cell);
        uikittest::tapView(cell->removeButton());
        settle();
    }
    int lastRequest() const { return int(relations->requests.size()) - 1; }
};

TEST_F(BlackListScreenTest, PagesOfTwentyAreAskedFromPageZeroUntilAShortOne)
{
    struct Case {
        int total;
        QList<std::uint64_t> asked;
    };
    for (const Case& c : {Case{30, {0, 1}}, Case{20, {0, 1}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.total);
        relations->requests.clear();
        YbQXVwCtrlPeopleBlackList* screen = open();
        int given = 0;
        for (int answered = 0; answered < relations->requests.size(); ++answered) {
            EXPECT_EQ(relations->requests[answered].size, 20u);
            const int size = std::min(20, c.total - given);
            given += size;
            answerPage(answered, size);
            scrollToEnd(screen);
        }
        EXPECT_EQ(pagesAsked(), c.asked);
        EXPECT_EQ(screen->arrPeople().size(), c.total);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.total) << "no loading row and no empty text";
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(BlackListScreenTest, RemovingTheOnlyPersonEmptiesTheListBehindTheOverlay)
{
    YbQXVwCtrlPeopleBlackList* screen = open();
    answerPage(0, 1);
    const std::uint64_t only = screen->arrPeople().first()->_id;
    tapRemove(screen, 0);
    ASSERT_EQ(relations->requests[lastRequest()].kind, u"remove"_s);
    EXPECT_EQ(relations->requests[lastRequest()].uid, only);
    EXPECT_EQ(relations->requests[lastRequest()].page, 0u) << "relation 0 takes the person off";
    EXPECT_EQ(screen->lliRemoveDest(), only);
    ASSERT_TRUE(screen->maskViewLoad());
    EXPECT_EQ(screen->maskViewLoad()->labelText(), platform::localizedString(u"YbQXVwCtrlPeopleBlackList_hub_Msg_removing"_s));
    uikittest::saveGalleryImage(u"sns_black_list_removing.png"_s);

    answerRemoval(lastRequest(), true);
    EXPECT_FALSE(screen->maskViewLoad());
    EXPECT_TRUE(screen->arrPeople().isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(screen->lliRemoveDest(), 0u);
    EXPECT_TRUE(toasts().contains(platform::localizedString(u"YbQXVwCtrlPeopleBlackList_hub_Msg_RemoveSucceed"_s)));
}

TEST_F(BlackListScreenTest, ARemovalAnsweredAfterAReloadLeavesTheNewListAndStillSaysSo)
{
    YbQXVwCtrlPeopleBlackList* screen = open();
    answerPage(0, 3);
    tapRemove(screen, 1);
    const int removal = lastRequest();
    screen->reloadTableViewDataSource();
    answerPage(lastRequest(), 2, 700000);
    answerRemoval(removal, true);
    EXPECT_EQ(screen->arrPeople().size(), 2) << "the removed person is no longer listed";
    EXPECT_TRUE(toasts().contains(platform::localizedString(u"YbQXVwCtrlPeopleBlackList_hub_Msg_RemoveSucceed"_s)));
}

TEST_F(BlackListScreenTest, ARefusedRemovalShowsItsTextOrTheNetworkTextAndKeepsTheRow)
{
    struct Case {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {u"对方不在你的黑名单中"_s, u"对方不在你的黑名单中"_s},
        {u" "_s, platform::localizedString(u"YbQXWeiboEditorViewController_hub_Msg_NetError"_s)},
    };
    YbQXVwCtrlPeopleBlackList* screen = open();
    answerPage(0, 2);
    for (const Case& c : cases) {
        tapRemove(screen, 0);
        answerRemoval(lastRequest(), false, c.text);
        EXPECT_TRUE(toasts().contains(c.shown)) << c.text.toStdString();
        EXPECT_EQ(screen->arrPeople().size(), 2);
        EXPECT_FALSE(screen->maskViewLoad());
        clock->advance(std::chrono::seconds(3));
    }
}

TEST_F(BlackListScreenTest, AnotherUsersTitleIsShownOverTheLoginUsersRows)
{
    YbQXVwCtrlPeopleBlackList* screen = open(kOther, u"李娜"_s);
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(),
              platform::format(platform::localizedString(u"YbQXVwCtrlPeopleBlackList_lb_Title"_s), u"李娜"_s));
    EXPECT_EQ(relations->requests.first().uid, kOther) << "the uid is passed; the service answers the signed-in user's list";
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
}

TEST_F(BlackListScreenTest, AClosedScreenCancelsItsPageAndItsRemoval)
{
    YbQXVwCtrlPeopleBlackList* screen = open();
    answerPage(0, 20);
    tapRemove(screen, 0);
    scrollToEnd(screen);
    ASSERT_EQ(relations->requests.size(), 3);
    screen->prepareDismissViewController();
    for (const ScriptedRelationRequest& request : relations->requests.mid(1))
        EXPECT_TRUE(request.operation->isCancelled()) << request.kind.toStdString();
}

} // namespace
