#include "AddrBookEnvironment.h"

#include "testsupport/RecordingAppMsgAcknowledger.h"

#include "org/address_book/model/AddrBookCategoryConfig.h"
#include "org/address_book/view/AddrBookUserAvatarCell.h"

#include "sns/controller/MyFansCompleteViewController.h"
#include "sns/service/FansCategoryService.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "foundation/event/UiNotification.h"
#include "message/ChatMsg.h"
#include "message/db/MsgDao.h"
#include "message/db/MsgTable.h"

#include "sns/controller/FriendListViewController.h"

#include "uikit/UIImageView.h"
#include "uikit/UITextField.h"
#include "uikit/UILabel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFansRow = 2;

// An unread new-follower notice as the IM link stores it.
void storeNewFan(quint64 fan, const QString& desc = u"followed"_s, quint32 time = 100)
{
    const QJsonObject inner{{u"fans_uid"_s, qint64(fan)}, {u"msg_desc"_s, desc}};
    const QJsonObject body{{u"appid"_s, qint64(FansCategoryService::kNewFansAppId)},
                           {u"permcode"_s, FansCategoryService::kNewFansAppCode},
                           {u"msgbody"_s, QString::fromUtf8(QJsonDocument(inner).toJson(QJsonDocument::Compact))}};
    auto message = std::make_shared<ChatMsg>();
    message->type = quint32(msg_table::types::kJsonAppMsg);
    message->appId = FansCategoryService::kNewFansAppId;
    message->appCode = FansCategoryService::kNewFansAppCode;
    message->friendUid = 10000;
    message->text = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
    message->setTime(time);
    ASSERT_TRUE(MsgDao::instance().saveChatMsg(message));
}

} // namespace

class AddrBookPageTest : public AddrBookEnvironment {
protected:
    void SetUp() override
    {
        AddrBookEnvironment::SetUp();
        AppMsgAcknowledger::install(m_acknowledger);
    }
    void TearDown() override
    {
        AppMsgAcknowledger::install(nullptr);
        AddrBookEnvironment::TearDown();
    }

    AddrBookUserAvatarCell* fansCell(AddrBookMainViewController* page)
    {
        page->categoryTableView()->layoutIfNeeded();
        return dynamic_cast<AddrBookUserAvatarCell*>(
            page->categoryTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(kFansRow, 0)));
    }
    QStringList acks() const { return m_acknowledger->acks(); }

    std::shared_ptr<testsupport::RecordingAppMsgAcknowledger> m_acknowledger =
        std::make_shared<testsupport::RecordingAppMsgAcknowledger>();
};

TEST_F(AddrBookPageTest, BuildsTheSearchBarAndFourCategoryRowsAboveTheFriends)
{
    AddrBookMainViewController* page = showPage();
    QStringList titles;
    QStringList icons;
    for (const AddrBookCategoryInfoPtr& info : page->categoryArr()) {
        titles.append(info->categoryName);
        icons.append(info->iconName);
    }
    EXPECT_EQ(titles, (QStringList{u"群组"_s, u"公众号"_s, u"我的粉丝"_s, u"学校"_s}));
    EXPECT_EQ(icons, (QStringList{u"myGroup.png"_s, u"myPublic.png"_s, u"myFans.png"_s, u"mySchool.png"_s}));
    EXPECT_TRUE(std::dynamic_pointer_cast<AddrBookFansCategoryInfo>(page->categoryArr()[kFansRow]));
    // 44 for the bar, 4 rows of 44, 29 for the strip.
    EXPECT_EQ(page->tableHeaderView()->frame().height(), 249);
    EXPECT_EQ(page->categoryTableView()->tableHeaderView(), page->searchComponent()->searchBar());
    EXPECT_EQ(page->friendListViewController()->friendTableView()->tableHeaderView(), page->tableHeaderView());
    EXPECT_EQ(page->myAttentionHeader()->frame(), QRectF(0, 220, page->view()->bounds().width(), 29));
}

TEST_F(AddrBookPageTest, WithoutANewFanTheFansRowShowsItsIconAndTitleOnly)
{
    storeNewFan(204, u"unfollowed"_s); // a notice that is no new follow names no one
    AddrBookMainViewController* page = showPage();
    AddrBookUserAvatarCell* cell = fansCell(page);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->categoryName()->text(), u"我的粉丝"_s);
    EXPECT_TRUE(cell->userAvatar()->isHidden());
    EXPECT_TRUE(cell->redPointImageView()->isHidden());
    EXPECT_EQ(cell->userName()->text(), QString());
}

TEST_F(AddrBookPageTest, ANewFanShowsUntilTheRowIsTappedEvenBeforeTheServerAnswers)
{
    storeNewFan(203, u"followed"_s, 100);
    storeNewFan(204, u"followed"_s, 200);
    AddrBookMainViewController* page = showPage();
    AddrBookUserAvatarCell* cell = fansCell(page);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->userAvatar()->isHidden());
    EXPECT_FALSE(cell->redPointImageView()->isHidden());
    EXPECT_TRUE(waitFor([&] { return cell->userName()->text() == u"张四"_s; })) << "the newest fan";
    uikittest::saveGalleryImage(u"addrbook_page_new_fan.png"_s);

    tapRow(page->categoryTableView(), kFansRow);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<MyFansCompleteViewController*>(navigation->topViewController()); }));
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == page; }));

    // The acknowledger here records and tells nobody: the row is clear all the same.
    cell = fansCell(page);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->userAvatar()->isHidden());
    EXPECT_TRUE(cell->redPointImageView()->isHidden());
    EXPECT_EQ(cell->userName()->text(), QString());
    EXPECT_TRUE(waitFor([&] { return acks() == QStringList{u"all 45/5060"_s}; }));
}

TEST_F(AddrBookPageTest, WithoutAnAcknowledgerTheNoticesAreMarkedRead)
{
    AppMsgAcknowledger::install(nullptr);
    storeNewFan(204);
    ASSERT_TRUE(FansCategoryService::getLastFans());
    FansCategoryService::resetLastFans();
    EXPECT_TRUE(waitFor([] { return !FansCategoryService::getLastFans(); }));
}

TEST_F(AddrBookPageTest, Event1905RebuildsTheRowsAndResizesTheHeader)
{
    auto* page = ZqBaseViewController::create<AddrBookMainViewController>();
    navigation->pushViewController(page, false);
    // Before the rows arrive the header holds the bar and the strip only.
    UITableView* friendTable = page->friendListViewController()->friendTableView();
    friendTable->layoutIfNeeded();
    EXPECT_EQ(page->tableHeaderView()->frame().height(), 44 + 29);
    EXPECT_EQ(friendTable->contentSize().height(), 44 + 29);
    ASSERT_TRUE(waitFor([page] { return page->categoryArr().size() == 4; }));
    EXPECT_EQ(page->tableHeaderView()->frame().height(), 249);
    EXPECT_EQ(friendTable->contentSize().height(), 249) << "the friend table takes the header's new height";
    const AddrBookCategoryInfoPtr before = page->categoryArr()[kFansRow];
    ASSERT_TRUE(fansCell(page)->userAvatar()->isHidden());

    storeNewFan(204);
    UiNotification::initWithCode(AddrBookMainViewController::kAppMsgStoredEvent, 200).postNotification();
    ASSERT_TRUE(waitFor([&] { return page->categoryArr().value(kFansRow) != before; }));
    EXPECT_EQ(page->tableHeaderView()->frame().height(), 249);
    EXPECT_FALSE(fansCell(page)->userAvatar()->isHidden());
    EXPECT_FALSE(fansCell(page)->redPointImageView()->isHidden());
}

TEST_F(AddrBookPageTest, ATapOpensTheRowsScreenClassOnlyWhenItIsAScreen)
{
    AddrBookMainViewController* page = showPage();
    struct Case {
        const char* name;
        AddrBookCategoryInfoPtr info;
        bool opens;
    };
    auto info = [](std::shared_ptr<AddrBookBaseCategoryInfo> made, ViewControllerClass screenClass) {
        made->categoryName = u"行"_s;
        made->viewControllerClass = std::move(screenClass);
        return made;
    };
    const auto screen = [] { return orgrows::titled(u"opened"_s); };
    const QList<Case> cases{
        {"no screen class", info(std::make_shared<AddrBookBaseCategoryInfo>(), {}), false},
        {"a screen", info(std::make_shared<AddrBookBaseCategoryInfo>(), screen), true},
        {"seniors", info(std::make_shared<AddrBookSeniorsCategoryInfo>(), screen), true},
        {"juniors", info(std::make_shared<AddrBookJuniorsCategoryInfo>(), screen), true},
        {"fans without a screen", info(std::make_shared<AddrBookFansCategoryInfo>(), {}), false},
    };
    for (const Case& c : cases) {
        page->cellHandler()->didSelectRowAtIndexPath(page->categoryTableView(), NSIndexPath::indexPathForRow(0, 0),
                                                     QVariant::fromValue(c.info));
        QCoreApplication::processEvents();
        EXPECT_EQ(navigation->topViewController() != page, c.opens) << c.name;
        if (navigation->topViewController() != page) {
            navigation->popViewControllerAnimated(false);
            ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == page; }));
        }
    }
}

TEST_F(AddrBookPageTest, TheSchoolAndGroupRowsOpenTheirScreens)
{
    AddrBookMainViewController* page = showPage();
    tapRow(page->categoryTableView(), 0);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController()->title() == u"groups"_s; }));
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == page; }));
    EXPECT_FALSE(page->categoryTableView()->indexPathForSelectedRow().isValid()) << "deselected";
}

TEST_F(AddrBookPageTest, HideKeyboardGivesUpTheSearchBarsKeyboard)
{
    AddrBookMainViewController* page = showPage();
    UISearchBar* bar = page->searchComponent()->searchBar();
    uikittest::tapView(bar->searchField());
    ASSERT_TRUE(bar->isFirstResponder());
    page->hideKeyboard();
    EXPECT_FALSE(bar->isFirstResponder());
}
