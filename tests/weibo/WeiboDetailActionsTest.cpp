// The detail page's actions against a recording server: the row menus by author and list on the
// older and the newer systems, copying without tags, praise with its grade hints and its guard,
// deleting a comment and the own topic, the error display that closes a page whose topic is gone,
// and the taps that open the editors.
#include "WeiboDetailPageSupport.h"

#include "weibo/controller/ReportViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/view/WeiboBottomButton.h"
#include "weibo/view/WeiboBottomView.h"
#include "weibo/view/WeiboDeatilCommentCell.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"
#include "platform/Pasteboard.h"
#include "platform/Services.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "testsupport/FakePasteboard.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Page = WeiboDetailViewController;

namespace {

QString text(const char16_t* key)
{
    return platform::localizedString(QString::fromUtf16(key));
}

// The sheet on screen, or none.
UIActionSheet* shownSheet()
{
    const QList<UIActionSheet*> sheets = uikittest::shownSheets();
    return sheets.isEmpty() ? nullptr : sheets.constLast();
}

UIAlertView* shownAlert()
{
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    return alerts.isEmpty() ? nullptr : alerts.constLast();
}

struct MenuCase {
    const char* name;
    Page::ListKind list;
    bool ownComment;
    int tag;
    QStringList titles; // by index, cancel last
    int destructiveAtSeven;
};

QList<MenuCase> menuCases()
{
    const QString reply = text(u"YbQXWeiboEditorViewController_define_kReplyTitle");
    const QString forward = text(u"YbQXWeiboEditorViewController_define_kForwardTitle");
    const QString copy = text(u"YbQXWeiboDetailViewController_alert_Btn_Copy");
    const QString remove = text(u"YbQXWeiboDetailViewController_alert_Btn_Delete");
    const QString cancel = text(u"Common_msg_Cancel");
    return {
        {"my comment", Page::Comments, true, Page::OwnCommentSheet, {reply, copy, remove, cancel}, 2},
        {"another's comment", Page::Comments, false, Page::CommentSheet, {reply, copy, cancel}, 2},
        {"a forward", Page::Forwards, false, Page::ForwardSheet, {forward, copy, cancel}, 2},
    };
}

} // namespace

class WeiboDetailActionsTest : public WeiboDetailPageTest {
protected:
    void SetUp() override
    {
        WeiboDetailPageTest::SetUp();
        platform::Services::setPasteboard(pasteboard);
    }
    void TearDown() override
    {
        platform::Services::setPasteboard(nullptr);
        WeiboDetailPageTest::TearDown();
    }
    // Presses the button of the sheet on screen and lets the sheet slide away.
    void pressMenu(const QString& title)
    {
        advance(std::chrono::milliseconds(500)); // the sheet slides in
        UIActionSheet* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        uikittest::pressSheetButton(sheet, title);
        advance(std::chrono::milliseconds(500));
    }
    // The page of a topic by `author` with three comments (the newest the login user's when
    // asked) and two forwards.
    void openWith(bool myFirstComment, quint64 author = weibo_cards::kAuthorUid)
    {
        served->comments = 3;
        served->forwards = 2;
        served->firstCommentIsMine = myFirstComment;
        openPage(listedTopic({{u"user"_s, QVariantMap{{u"uid"_s, author}, {u"nickname"_s, u"李娜"_s}}},
                              {u"content"_s, u"<M 1001>@alpha</M> word"_s}}));
    }
    void showList(Page::ListKind kind)
    {
        if (kind == Page::Forwards) {
            page->didChangeForwardCategoryAction();
            ASSERT_TRUE(advanceUntil([&] { return listRows() == 2; }));
        }
        page->mainTableView()->layoutIfNeeded();
    }
    void tapRow(int row) { page->didSelectRowAtIndexPath(page->mainTableView(), NSIndexPath::indexPathForRow(row, 1)); }
    void checkMenus(bool systemSeven)
    {
        for (const MenuCase& row : menuCases()) {
            SCOPED_TRACE(row.name);
            openWith(row.ownComment);
            showList(row.list);
            tapRow(0);
            UIActionSheet* sheet = shownSheet();
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->tag(), row.tag);
            EXPECT_TRUE(sheet->title().isEmpty());
            QStringList titles;
            for (int index = 0; index < sheet->numberOfButtons(); ++index)
                titles << sheet->buttonTitleAtIndex(index);
            EXPECT_EQ(titles, row.titles);
            EXPECT_EQ(sheet->destructiveButtonIndex(), systemSeven ? row.destructiveAtSeven : 0);
            if (!systemSeven && row.tag != Page::CommentSheet) {
                advance(std::chrono::milliseconds(500));
                uikittest::saveGalleryImage(row.tag == Page::OwnCommentSheet ? u"weibo_detail_menu_101.png"_s
                                                                             : u"weibo_detail_menu_103.png"_s);
            }
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
            advance(std::chrono::milliseconds(500));
            navigation->popViewControllerAnimated(false);
            ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
        }
    }
    QStringList notices() const { return stage->shownNoticeTexts(); }

    std::shared_ptr<testsupport::FakePasteboard> pasteboard = std::make_shared<testsupport::FakePasteboard>();
};

// The older systems' look of the menus, set by the deployment.
class WeiboDetailActionsOnSevenTest : public WeiboDetailActionsTest {
protected:
    WeiboDetailActionsOnSevenTest() { deploymentSettings.insert(Page::kSystemVersionSetting, 7.0); }
};

TEST_F(WeiboDetailActionsTest, TheRowMenusFollowTheAuthorAndTheList)
{
    checkMenus(false);
}

TEST_F(WeiboDetailActionsOnSevenTest, OnSevenTheDestructiveStyleMovesToTheThirdButton)
{
    checkMenus(true);
}

TEST_F(WeiboDetailActionsTest, APraiserRowOrAnEmptyRowOpensNoMenu)
{
    served->praisers = 1;
    openWith(false);
    page->didChangePraiseCategoryAction();
    ASSERT_TRUE(advanceUntil([&] { return page->haveLoaded(Page::Praisers); }));
    page->mainTableView()->layoutIfNeeded();
    tapRow(0);
    page->didSelectRowAtIndexPath(page->mainTableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_FALSE(shownSheet());
}

TEST_F(WeiboDetailActionsTest, CopyingLeavesTheTextWithoutItsTags)
{
    struct Case {
        QString stored;
        QString copied;
    } const cases[] = {
        {u"<M 1001>@alpha</M> word"_s, u"@alpha word"_s},
        {u""_s, u""_s},
        {u"a <b>bold</b> and <i>x</i>"_s, u"a bold and x"_s},
        {u"3 < 4 > 2"_s, u"3  2"_s},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Page::stringByStrippingHTML(row.stored), row.copied) << row.stored.toStdString();

    openWith(false);
    page->mainTableView()->layoutIfNeeded();
    const auto reply = page->detailCache()->arrWeiboReply.first();
    reply->originalContent = u"<M 1001>@alpha</M> word"_s;
    tapRow(0);
    pressMenu(text(u"YbQXWeiboDetailViewController_alert_Btn_Copy"));
    EXPECT_EQ(platform::Services::pasteboard()->string(), u"@alpha word"_s);

    // The topic's own copy sheet (its long press).
    page->weiboTopic()->originalContent = u""_s;
    auto* sheet = new UIActionSheet(QString(), page, text(u"Common_msg_Cancel"), text(u"YbQXWeiboDetailViewController_alert_Btn_Copy"));
    sheet->setTag(Page::TopicCopySheet);
    sheet->showInView(page->view());
    pressMenu(text(u"YbQXWeiboDetailViewController_alert_Btn_Copy"));
    EXPECT_EQ(platform::Services::pasteboard()->string(), u""_s);
}

TEST_F(WeiboDetailActionsTest, APraiseShowsTheGradeItReaches)
{
    struct Case {
        int before;
        QString hint; // none: no hint
    } const cases[] = {
        {19, text(u"YbQXVwCtrlFriendCircleView_lb_Title_SilverPraise")},
        {49, text(u"YbQXVwCtrlFriendCircleView_lb_Title_GoldPraise")},
        {89, text(u"YbQXVwCtrlFriendCircleView_lb_Title_DiamondPraise")},
        {20, QString()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.before);
        served->praisers = row.before;
        openWith(false);
        page->didclickPraiseButton();
        ASSERT_TRUE(advanceUntil([&] { return page->praiseArray().isEmpty(); }));
        EXPECT_EQ(page->weiboTopic()->praises, row.before + 1);
        EXPECT_EQ(page->weiboTopic()->praised, 1);
        EXPECT_EQ(notices().contains(row.hint), !row.hint.isEmpty());
        EXPECT_EQ(notices().size(), row.hint.isEmpty() ? 0 : 1);
        advance(std::chrono::seconds(5)); // the hint goes
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    }
}

TEST_F(WeiboDetailActionsTest, TwoQuickTapsSendOnePraiseAndAFailureFreesTheButton)
{
    served->praisers = 3;
    served->praiseStatus = 500;
    served->failureText = u"服务器忙"_s;
    openWith(false);
    WeiboBottomButton* button = page->bottomButtonsView()->praiseBtn();
    page->didclickPraiseButton();
    EXPECT_FALSE(button->isEnabled()) << "disabled while the praise runs";
    page->didclickPraiseButton();
    ASSERT_TRUE(advanceUntil([&] { return page->praiseArray().isEmpty(); }));
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo(u"/praise_api/praise/tid/11"_s), 1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(notices(), QStringList{u"服务器忙"_s});
    EXPECT_EQ(page->weiboTopic()->praised, 0);
}

TEST_F(WeiboDetailActionsTest, MyCommentIsDeletedAfterTheConfirmation)
{
    openWith(true);
    page->mainTableView()->layoutIfNeeded();
    tapRow(0);
    pressMenu(text(u"YbQXWeiboDetailViewController_alert_Btn_Delete"));
    UIAlertView* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Page::DeleteCommentAlert);
    EXPECT_EQ(alert->title(), text(u"YbQXWeiboDetailViewController_alert_Title_DeleteComment"));
    advance(std::chrono::milliseconds(500));
    uikittest::pressAlertButton(alert, text(u"Common_msg_Confirm"));
    EXPECT_TRUE(page->maskViewLoad()) << "the overlay while it runs";
    ASSERT_TRUE(advanceUntil([&] { return requestsTo(u"/reply_api/reply/tid/11/rid/1000"_s, "DELETE") == 1 && !page->maskViewLoad(); }));
    EXPECT_EQ(page->detailCache()->arrWeiboReply.size(), 2);
    EXPECT_EQ(page->weiboTopic()->replys, 2);
    EXPECT_EQ(listRows(), 2);
    EXPECT_TRUE(notices().contains(text(u"YbQXWeiboDetailViewController_hub_Msg_DeleteSucceed")));
}

TEST_F(WeiboDetailActionsTest, WithoutNetworkACommentDeleteIsRefused)
{
    openWith(true);
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    page->ntrqCommentDel(page->detailCache()->arrWeiboReply.first());
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo(u"/reply_api/reply/tid/11/rid/1000"_s), 0);
    EXPECT_FALSE(page->maskViewLoad());
    EXPECT_EQ(page->detailCache()->arrWeiboReply.size(), 3);
}

TEST_F(WeiboDetailActionsTest, TheHeadersRightButtonDeletesMyOwnTopicAndReportsAnothers)
{
    const struct {
        const char* whose;
        quint64 author;
        bool alert; // the deletion's question, else the report menu
    } cases[] = {{"another's", weibo_cards::kAuthorUid, false}, {"my own", weibo_cards::kMyUid, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whose);
        openWith(false, c.author);
        UIButton* right = page->navigationHeader()->rightButton();
        EXPECT_FALSE(right->imageForState(UIControlStateFlag::Normal).isNull()) << "the button shows";
        advance(std::chrono::milliseconds(500));
        uikittest::tapView(right);
        if (c.alert) {
            ASSERT_TRUE(shownAlert());
            EXPECT_EQ(shownAlert()->tag(), Page::DeleteTopicAlert);
            EXPECT_FALSE(shownSheet()) << "no report of one's own topic";
        } else {
            ASSERT_TRUE(shownSheet());
            EXPECT_EQ(shownSheet()->tag(), Page::ReportSheet);
            EXPECT_FALSE(shownAlert()) << "no deletion of another's topic";
            pressMenu(text(u"Common_msg_Cancel"));
            EXPECT_EQ(navigation->topViewController(), page.data()) << "cancelled: nothing opens";
        }
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    }
}

TEST_F(WeiboDetailActionsTest, DeletingMyTopicClosesThePageAndTheTimelinesLoseIt)
{
    served->comments = 1;
    auto listed = listedTopic({{u"user"_s, QVariantMap{{u"uid"_s, weibo_cards::kMyUid}, {u"nickname"_s, u"我"_s}}}});
    (*CurWeiboInfo::instance().dicAllFriendCircle)[CurWeiboInfo::kPlaza] = {listed};
    openPage(listed);
    page->rightHeaderButtonClick(page->navigationHeader()->rightButton());
    UIAlertView* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Page::DeleteTopicAlert);
    EXPECT_EQ(alert->message(), text(u"YbQXWeiboDetailViewController_alert_Msg_WeiboWillDelete"));
    advance(std::chrono::milliseconds(500));
    uikittest::saveGalleryImage(u"weibo_detail_alert_114.png"_s);
    uikittest::pressAlertButton(alert, text(u"Common_msg_Confirm"));
    ASSERT_TRUE(advanceUntil([&] { return page.isNull(); })) << "closed";
    EXPECT_EQ(navigation->topViewController(), below.data());
    EXPECT_EQ(requestsTo(u"/topic_api/topic/tid/11"_s, "DELETE"), 1);
    EXPECT_TRUE(CurWeiboInfo::instance().dicAllFriendCircle->value(CurWeiboInfo::kPlaza).isEmpty());
    const QList<NotifyHUD*> toasts = uikittest::subviewsOfType<NotifyHUD>(navigation->view());
    ASSERT_EQ(toasts.size(), 1) << "on the view that outlives the page";
    EXPECT_EQ(toasts.first()->text(), text(u"YbQXWeiboDetailViewController_hub_Msg_DeleteSucceed"));
}

TEST_F(WeiboDetailActionsTest, AnErrorSayingTheTopicIsGoneClosesThePage)
{
    struct Case {
        const char* name;
        QString errorText;
        bool closes;
        QString notice;
    } const cases[] = {
        {"the form API's already-deleted text", text(u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"), true,
         text(u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete")},
        {"a text naming a missing microblog", u"tid指定的微博不存在"_s, true, u"tid指定的微博不存在"_s},
        {"any other text", u"服务器忙"_s, false, u"服务器忙"_s},
        {"no text", u" "_s, false, text(u"YbQXWeiboEditorViewController_hub_Msg_NetError")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        served->comments = 1;
        openPage(listedTopic());
        page->ntrqErrorOp(row.errorText);
        page->ntrqErrorOp(row.errorText); // a second failing request closes nothing more
        if (row.closes)
            ASSERT_TRUE(advanceUntil([&] { return page.isNull(); }));
        else
            advance(std::chrono::milliseconds(500));
        EXPECT_EQ(page.isNull(), row.closes);
        EXPECT_EQ(navigation->topViewController() == below.data(), row.closes) << "never the screen below";
        EXPECT_TRUE(notices().contains(row.notice));
        advance(std::chrono::seconds(5));
        if (page) {
            navigation->popViewControllerAnimated(false);
            ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
        }
    }
}

TEST_F(WeiboDetailActionsTest, ATopicDeletedMeanwhileClosesThePageOnOpening)
{
    served->comments = 1;
    served->detailStatus = 404;
    served->failureText = u"tid指定的微博不存在"_s;
    below = ZqBaseViewController::create<ZqBaseViewController>();
    navigation = new UINavigationController(below);
    navigation->setNavigationBarHidden(true, false);
    stage->window->setRootViewController(navigation);
    page = Page::initWithWeiboTopic(listedTopic());
    navigation->pushViewController(page, false);
    ASSERT_TRUE(advanceUntil([&] { return page.isNull(); }));
    EXPECT_EQ(navigation->topViewController(), below.data());
}

TEST_F(WeiboDetailActionsTest, TheBarAndTheMenusOpenTheEditorsInTheirStates)
{
    struct Opened {
        qint64 state;
        quint64 root;
        qint64 reply;
    };
    QList<Opened> opened;
    WeiboScreens::shared().installEditor([&](qint64 state, const YbQXEntpWeiboV2TopicPtr& root, const YbQXEntpWeiboV2ReplyPtr& reply,
                                             const DraftObjectPtr&) -> UIViewController* {
        opened.append({state, root ? root->tid : 0, reply ? reply->rid : 0});
        return nullptr;
    });
    openWith(false);
    page->mainTableView()->layoutIfNeeded();
    page->bottomButtonsView()->forwardButtonUpInsideAction();
    page->bottomButtonsView()->commentButtonUpInsideAction();
    tapRow(1);
    pressMenu(text(u"YbQXWeiboEditorViewController_define_kReplyTitle"));
    auto* row = dynamic_cast<WeiboDeatilCommentCell*>(page->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 1)));
    ASSERT_TRUE(row);
    row->doClickReply();
    showList(Page::Forwards);
    tapRow(0);
    pressMenu(text(u"YbQXWeiboEditorViewController_define_kForwardTitle"));

    ASSERT_EQ(opened.size(), 5);
    const QList<std::tuple<qint64, quint64, qint64>> expected{{1, 11, 0}, {2, 11, 0}, {3, 11, 999}, {3, 11, 998}, {1, 1000, 0}};
    for (qsizetype i = 0; i < opened.size(); ++i)
        EXPECT_EQ(std::make_tuple(opened[i].state, opened[i].root, opened[i].reply), expected[i]) << i;
    WeiboScreens::shared().uninstallAll();
}

TEST_F(WeiboDetailActionsTest, ATapOnARowsTextOutsideItsLinksOpensTheRowsMenu)
{
    openWith(false);
    page->mainTableView()->layoutIfNeeded();
    auto* row = dynamic_cast<WeiboDeatilCommentCell*>(page->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
    ASSERT_TRUE(row);
    row->didClickAtNotLinkArea(row->stContentView());
    ASSERT_TRUE(shownSheet());
    EXPECT_EQ(shownSheet()->tag(), Page::CommentSheet);
    EXPECT_EQ(page->selectIndexPath(), NSIndexPath::indexPathForRow(1, 1));
}

TEST_F(WeiboDetailActionsTest, TheReportMenuOpensTheReportOfTheTopic)
{
    openWith(false);
    page->onReport();
    UIActionSheet* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), Page::ReportSheet);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), text(u"YbQXWeiboEditorViewController_define_kReportTopic"));
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->numberOfButtons(), 2);
    pressMenu(text(u"YbQXWeiboEditorViewController_define_kReportTopic"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != page.data(); }));
    auto* report = dynamic_cast<ReportViewController*>(navigation->topViewController());
    ASSERT_TRUE(report) << "the topic's report form is pushed";
    EXPECT_EQ(report->topic(), page->weiboTopic());
}
