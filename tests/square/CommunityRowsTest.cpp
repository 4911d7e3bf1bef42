// The shared rows of the community and team homes: the card with the team's follow footer,
// the group chat link and the member count row.
#include "PostServiceEnvironment.h"

#include "square/controller/handler/CommunityAndTeamMemberCountCellHandler.h"
#include "square/controller/handler/CommunityChatGotoCellHandler.h"
#include "square/controller/handler/CommunityInfoCellHandler.h"
#include "square/model/TeamRecords.h"
#include "square/view/CommunityAndTeamLabelGotoCell.h"
#include "square/view/CommunityContentTableViewCell.h"
#include "square/view/CommunityInfoTableViewCell.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A table screen asking its chain with one record, as the team home does for its card.
class CardScreen : public ZqBaseTableViewController {
public:
    QVariant record;

    int numberOfSectionsInTableView(UITableView*) override { return 2; }
    int numberOfRowsInSection(UITableView* table, int section) override
    {
        return int(cellHandler()->numberOfRowsInSection(table, section, record));
    }
    qreal heightForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        return cellHandler()->heightForRowAtIndexPath(table, path, record);
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        return cellHandler()->cellForRowAtIndexPath(table, path, record);
    }
    qreal heightForFooterInSection(UITableView* table, int section) override
    {
        return cellHandler()->heightForFooterInSection(table, section, record);
    }
    UIView* viewForFooterInSection(UITableView* table, int section) override
    {
        return cellHandler()->viewForFooterInSection(table, section, record);
    }
};

class CommunityRowsTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        window.reset();
        PostServiceEnvironment::TearDown();
    }
    CardScreen* showCard(const QVariant& record)
    {
        auto* screen = ZqBaseViewController::create<CardScreen>();
        screen->record = record;
        auto count = std::make_unique<CommunityAndTeamMemberCountCellHandler>(screen, nullptr);
        screen->setCellHandler(std::make_unique<CommunityInfoCellHandler>(screen, std::move(count)));
        window->setRootViewController(new UINavigationController(screen));
        QCoreApplication::processEvents();
        return screen;
    }

    std::unique_ptr<UIWindow> window;
};

TEST_F(CommunityRowsTest, TheFollowFooterShowsForATeamNotFollowedOnly)
{
    struct Case {
        const char* what;
        bool team;
        qint64 role;
        double footer;
    };
    for (const Case& c : {Case{"team, not followed", true, 0, 50}, Case{"team, followed", true, 1, 0},
                          Case{"team, managed", true, 2, 0}, Case{"team, created", true, 3, 0},
                          Case{"community, role 0", false, 0, 0}}) {
        SCOPED_TRACE(c.what);
        QVariant record;
        if (c.team) {
            auto team = std::make_shared<TeamDetailInfo>();
            team->teamId = 1;
            team->name = u"数学社"_s;
            team->role = c.role;
            record = QVariant::fromValue(team);
        } else {
            auto community = std::make_shared<CommunityDetailInfo>();
            community->name = u"数学圈"_s;
            record = QVariant::fromValue(community);
        }
        CardScreen* screen = showCard(record);
        UITableView* table = screen->contentTableView();
        EXPECT_EQ(screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 95);
        EXPECT_EQ(screen->heightForFooterInSection(table, 0), c.footer);
        UIView* footer = screen->viewForFooterInSection(table, 0);
        EXPECT_EQ(footer != nullptr, c.footer > 0);
        delete footer;
        table->layoutIfNeeded();
        auto* card = dynamic_cast<CommunityInfoTableViewCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->communityNameLabel()->text(), c.team ? u"数学社"_s : u"数学圈"_s);
    }
}

TEST_F(CommunityRowsTest, AFollowSetsTheRoleAndTheFooterGoesAndASecondTapWaits)
{
    auto team = std::make_shared<TeamDetailInfo>();
    team->teamId = 1;
    CardScreen* screen = showCard(QVariant::fromValue(team));
    UITableView* table = screen->contentTableView();
    table->reloadData();
    table->layoutIfNeeded();
    auto* handler = dynamic_cast<CommunityInfoCellHandler*>(screen->cellHandler());
    ASSERT_NE(handler, nullptr);
    const QString follow = kForum + u"team_follow"_s;
    const int before = count(follow);
    handler->onclickattentionButton();
    EXPECT_TRUE(handler->isFollowing());
    handler->onclickattentionButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !handler->isFollowing(); }, testsupport::kBackendPatience));
    EXPECT_EQ(count(follow), before + 1) << "one request for two taps";
    EXPECT_EQ(team->role, 1);
    EXPECT_EQ(screen->heightForFooterInSection(table, 0), 0);
}

TEST_F(CommunityRowsTest, TheMemberCountAndChatRowsDrawTheirData)
{
    CardScreen* screen = showCard(QVariant(u"12"_s));
    UITableView* table = screen->contentTableView();
    auto* handler = screen->cellHandler();
    EXPECT_EQ(handler->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1), QVariant(u"12"_s)), 40);
    CommunityAndTeamMemberCountCellHandler band(screen, nullptr);
    EXPECT_EQ(band.heightForHeaderInSection(table, 1, {}), 15);
    EXPECT_EQ(band.heightForHeaderInSection(table, 0, {}), 0);
    std::unique_ptr<UITableViewCell> row(handler->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1), QVariant(u"12"_s)));
    auto* count = dynamic_cast<CommunityContentTableViewCell*>(row.get());
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isMemberCountMode());
    EXPECT_EQ(count->memmberCountLabel()->text(), u"成员数量"_s);
    EXPECT_EQ(count->countLabel()->text(), u"12人"_s);

    CommunityChatGotoCellHandler chat(screen, nullptr);
    EXPECT_EQ(chat.numberOfRowsInSection(table, 1, {}), 1);
    EXPECT_EQ(chat.heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1), {}), 47);
    std::unique_ptr<UITableViewCell> link(chat.cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1), QVariant(u"群聊"_s)));
    auto* label = dynamic_cast<CommunityAndTeamLabelGotoCell*>(link.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->nameLabel()->text(), u"群聊"_s);
    EXPECT_FALSE(label->gotoImageView()->isHidden());
}

} // namespace
