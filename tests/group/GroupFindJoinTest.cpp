// Finding a group by number or keyword against the stand-in backend, the results with their
// pages and their action sheet, joining by the group's permission, the join answer and its
// time-out on the virtual clock, and the join-request screen's counter and sending.
#include "GroupBackend.h"
#include "GroupScreenEnvironment.h"

#include "group/controller/FindGroupViewController.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/SearchGroupResultViewController.h"
#include "group/controller/ValidationViewController.h"
#include "group/net/GroupInfoRequestNet.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/event/UiNotification.h"
#include "testbackend/StandInBackendTest.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace group_find_join_test {

using namespace Qt::StringLiterals;

// Seeded clubs no staff member belongs to, by join permission.
constexpr quint32 kVerifiedClub = 809001; // permission 0
constexpr quint32 kOpenClub = 809002;     // permission 1
constexpr quint64 kStaff = 200010;

class GroupFindJoinTest : public GroupScreenEnvironment {
protected:
    void SetUp() override
    {
        GroupScreenEnvironment::SetUp();
        ASSERT_TRUE(backend.started());
        ASSERT_TRUE(backend.signIn(u"T2010@1001"_s, u"tv200010"_s, kStaff));
        GroupInfoRequestNet::instance().createNetRequestmanager();
    }
    void TearDown() override
    {
        settle();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        GroupScreenEnvironment::TearDown();
    }
    static QString sharedMessage()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    static QString ownMessage(HUDPanelView* hud) { return hud && hud->isShowing() ? hud->labelText() : QString(); }
    FindGroupViewController* openFind()
    {
        auto* find = ZqBaseViewController::create<FindGroupViewController>();
        push(find);
        return find;
    }
    SearchGroupResultViewController* search(FindGroupSubViewController* page, const QString& input)
    {
        page->textField()->setText(input);
        page->onSearch();
        EXPECT_TRUE(waitFor([this] { return dynamic_cast<SearchGroupResultViewController*>(topScreen()) != nullptr; }));
        settle();
        return dynamic_cast<SearchGroupResultViewController*>(topScreen());
    }
    static void post2605(std::int64_t status, const QString& gid, const QString& message)
    {
        UiNotification event = UiNotification::initWithCode(2605, status);
        event.setExData(gid);
        event.setStrMsg(message);
        event.postNotification();
    }

    GroupBackend backend;
};

TEST(FindGroupNumber, OnlyDigitsWithoutALeadingZeroAreAGroupNumber)
{
    const std::pair<const char*, std::optional<qint32>> cases[] = {
        {"809002", 809002}, {"0", std::nullopt}, {"0809", std::nullopt}, {"12a", std::nullopt},
        {"-5", std::nullopt}, {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"99999999999999999999", 2147483647},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(FindGroupSubViewController::groupNumberFromInput(QString::fromLatin1(input)), expected) << input;
}

TEST_F(GroupFindJoinTest, WrongOrEmptyInputShowsItsMessageWithoutARequest)
{
    FindGroupViewController* find = openFind();
    FindGroupSubViewController* number = find->firstViewController();
    ASSERT_TRUE(number);
    const std::pair<const char*, const char*> cases[] = {
        {"   ", "AddFriendViewController_hub_Msg_InputSearchMsg"},
        {"0", "AddGroupViewController_hub_Msg_WrongGroupNum"},
        {"0123", "AddGroupViewController_hub_Msg_WrongGroupNum"},
        {"12a", "AddGroupViewController_hub_Msg_WrongGroupNum"},
    };
    for (const auto& [input, key] : cases) {
        number->textField()->setText(QString::fromLatin1(input));
        number->onSearch();
        settle();
        EXPECT_EQ(sharedMessage(), groupText(key)) << input;
        EXPECT_EQ(navigation->viewControllers().size(), 2) << input;
        advance(std::chrono::milliseconds(2000));
    }
    // The keyword page refuses blanks alone too; showing a page empties its input.
    find->changeToIndex(1);
    settle();
    FindGroupSubViewController* keyword = find->secondViewController();
    ASSERT_TRUE(keyword);
    keyword->textField()->setText(u" \t "_s);
    keyword->onSearch();
    settle();
    EXPECT_EQ(sharedMessage(), groupText("AddFriendViewController_hub_Msg_InputSearchMsg"));
    number->textField()->setText(u"123"_s);
    find->changeToIndex(0);
    EXPECT_TRUE(number->textField()->text().isEmpty());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_find_keyword.png"_s).isNull());
}

TEST_F(GroupFindJoinTest, ANumberFindsOneGroupAndAKeywordPagesUntil404)
{
    FindGroupViewController* find = openFind();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_find_number.png"_s).isNull());
    SearchGroupResultViewController* results = search(find->firstViewController(), u" 809002 "_s);
    ASSERT_TRUE(results);
    ASSERT_EQ(results->arrResult().size(), 1);
    EXPECT_EQ(results->arrResult().first()->dwGid, kOpenClub);
    EXPECT_EQ(results->dwGid(), static_cast<qint32>(kOpenClub));
    EXPECT_TRUE(results->strKeyWord().isEmpty());
    EXPECT_EQ(results->numberOfRowsInSection(results->tableView(), 0), 1);
    EXPECT_EQ(results->ivSearchEmpty()->alpha(), 0);
    navigation->popViewControllerAnimated(false);
    settle();

    find->changeToIndex(1);
    settle();
    results = search(find->secondViewController(), u"群"_s);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->arrResult().size(), 20);
    EXPECT_TRUE(results->isMoreData());
    EXPECT_EQ(results->strKeyWord(), u"群"_s);
    results->loadMoreData();
    ASSERT_TRUE(waitFor([&] { return results->arrResult().size() == 40; }));
    backend.script(u"/group/search"_s, 404, QJsonValue());
    results->loadMoreData();
    settle();
    EXPECT_EQ(results->arrResult().size(), 40) << "a 404 page appends nothing";
}

TEST_F(GroupFindJoinTest, JoiningFollowsThePermissionAndTheAnswer)
{
    FindGroupViewController* find = openFind();
    SearchGroupResultViewController* results = search(find->firstViewController(), u"809002"_s);
    ASSERT_TRUE(results && results->arrResult().size() == 1);

    // The sheet: join, look, cancel; looking opens the settings in look-only mode.
    results->didSelectRowAtIndexPath(results->tableView(), NSIndexPath::indexPathForRow(0, 0));
    advance(std::chrono::milliseconds(500));
    ASSERT_TRUE(results->actionSheet());
    EXPECT_EQ(results->actionSheet()->numberOfButtons(), 3);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_search_results_sheet.png"_s).isNull());
    uikittest::pressSheetButton(results->actionSheet(), groupText("SearchResultViewController_lb_LookGroupInfo"));
    settle();
    auto* look = dynamic_cast<GroupChatManageViewController*>(topScreen());
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->isOnlyLookInfo());
    EXPECT_EQ(look->strGid(), u"809002"_s);
    ASSERT_TRUE(look->groupInfo());
    EXPECT_EQ(look->getGroupNotice(), QString()) << "not joined: no notice";
    navigation->popViewControllerAnimated(false);
    settle();

    // Permission 1 joins at once and shows the answer's text; a 200 for another group shows
    // nothing.
    results->joinGroup(results->arrResult().first());
    settle();
    EXPECT_EQ(ownMessage(results->proHUD()), groupText("SearchResultViewController_lb_ApplyJoinWaiting"));
    post2605(200, u"123"_s, u"other"_s);
    settle();
    EXPECT_EQ(ownMessage(results->proHUD()), groupText("SearchResultViewController_lb_ApplyJoinWaiting"));
    post2605(200, u"809002"_s, u"joined"_s);
    settle();
    EXPECT_EQ(ownMessage(results->proHUD()), u"joined"_s);
    advance(std::chrono::seconds(61));
    EXPECT_NE(ownMessage(results->proHUD()), u"请求超时"_s);

    // No answer within 60 s: the time-out's text.
    results->joinGroup(results->arrResult().first());
    settle();
    advance(std::chrono::seconds(60));
    settle();
    EXPECT_EQ(ownMessage(results->proHUD()), u"请求超时"_s);
}

TEST_F(GroupFindJoinTest, AVerifiedGroupOpensTheRequestScreen)
{
    FindGroupViewController* find = openFind();
    SearchGroupResultViewController* results = search(find->firstViewController(), u"809001"_s);
    ASSERT_TRUE(results && results->arrResult().size() == 1);
    results->joinGroup(results->arrResult().first());
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<ValidationViewController*>(topScreen()) != nullptr; }));
    settle();
    auto* request = dynamic_cast<ValidationViewController*>(topScreen());
    EXPECT_EQ(request->groupId(), u"809001"_s);
    EXPECT_EQ(results->strGid(), u"809001"_s);

    // The counter: 50 units in colour, 51 in red; an open composition keeps it normal.
    UITextView* field = request->validationTextView()->internalTextView();
    request->validationTextView()->becomeFirstResponder();
    field->setText(QString(50, u'字'));
    request->growingTextViewDidChange(request->validationTextView());
    EXPECT_EQ(request->countLabel()->attributedText()->string(), u"50/50"_s);
    EXPECT_EQ(request->countLabel()->attributedText()->attributesAtIndex(0).foreground().color(), QColor(0xf8, 0xb4, 0x2c));
    field->setText(QString(51, u'字'));
    request->growingTextViewDidChange(request->validationTextView());
    EXPECT_EQ(request->countLabel()->attributedText()->string(), u"51/50"_s);
    EXPECT_EQ(request->countLabel()->attributedText()->attributesAtIndex(0).foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_join_request.png"_s).isNull());

    // 51 units are refused without an open composition.
    request->rightHeaderButtonClick(nullptr);
    settle();
    EXPECT_EQ(sharedMessage(), groupText("CommunityAndTeam_Create_Input_Length_Is_Over"));
    EXPECT_FALSE(request->isWaiting());
    advance(std::chrono::milliseconds(1500));

    // A composition counts as unfinished: no red, and the send goes ahead.
    QInputMethodEvent compose(u"pin"_s, {});
    QCoreApplication::sendEvent(field->findChild<QTextEdit*>(), &compose);
    EXPECT_EQ(request->validationTextView()->markedText(), u"pin"_s);
    EXPECT_EQ(request->countLabel()->attributedText()->attributesAtIndex(0).foreground().color(), QColor(0xf8, 0xb4, 0x2c));
    request->rightHeaderButtonClick(nullptr);
    EXPECT_TRUE(request->isWaiting());
    EXPECT_EQ(ownMessage(request->processHUD()), u"正在发送验证信息"_s);
    advance(std::chrono::seconds(60));
    settle();
    EXPECT_FALSE(request->isWaiting());
    EXPECT_EQ(sharedMessage(), u"请求超时"_s);

    // Exactly 50 are sent; an answer of 200 leaves the screen 1.5 s later and no time-out follows.
    QInputMethodEvent commit;
    commit.setCommitString(QString());
    QCoreApplication::sendEvent(field->findChild<QTextEdit*>(), &commit);
    field->setText(QString(50, u'字'));
    request->rightHeaderButtonClick(nullptr);
    EXPECT_TRUE(request->isWaiting());
    post2605(200, u"809001"_s, u"sent"_s);
    settle();
    EXPECT_EQ(sharedMessage(), u"发送成功，等待验证"_s);
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<SearchGroupResultViewController*>(topScreen()) != nullptr; }));
    advance(std::chrono::seconds(61));
    EXPECT_NE(sharedMessage(), u"请求超时"_s);
}

} // namespace group_find_join_test
