// The received-item link of the item application's message screen: item messages become cards
// whose topic button follows the message's type (a reused card keeps it for another type), other
// messages go on, the backpack button pushes the backpack and the topic button leaves the screen
// for the friend circle's tab.
#include "MessageScreenHost.h"
#include "UIKitTestSupport.h"

#include "backpack/appmsg/ExistItemMsgCellHandler.h"
#include "backpack/core/BackPackInterface.h"

#include "app_center/msgcell/AppMsgScreen.h"

#include "message/ChatMsg.h"
#include "message/content/MessageContentExistItem.h"
#include "message/content/MessageContentText.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BackpackScreens : public BackPackInterface {
public:
    UIViewController* createBackPackViewController() override
    {
        made = new UIViewController;
        return made;
    }
    UIViewController* made = nullptr;
};

MsgBasePtr itemMessage(quint64 type, quint64 itemType, const QString& text = u"你获得了一张抽奖券"_s)
{
    auto item = std::make_shared<MessageContentExistItem>();
    item->type = type;
    item->itemType = itemType;
    item->content = text;
    item->count = 1;
    auto message = std::make_shared<ChatMsg>();
    message->content = item;
    return message;
}

class ExistItemMsgCellHandlerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
        host.screen = new UIViewController;
        navigation->pushViewController(host.screen, false);
        handler.setController(&host);
    }
    void TearDown() override
    {
        ExistItemMsgCellHandler::setMainTabSelector({});
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    ExistItemMsgCell* cardOf(const MsgBasePtr& message)
    {
        auto* cell = dynamic_cast<ExistItemMsgCell*>(handler.cellRowForMessage(message, &table));
        if (cell)
            cells.emplace_back(cell);
        return cell;
    }

    UINavigationController* navigation = nullptr;
    MessageScreenHost host;
    ExistItemMsgCellHandler handler;
    UITableView table;
    std::vector<std::unique_ptr<ExistItemMsgCell>> cells;
};

TEST_F(ExistItemMsgCellHandlerTest, TheTopicButtonFollowsTheMessagesType)
{
    const struct {
        const char* name;
        quint64 type;
        quint64 itemType;
        bool hidden;
    } cases[] = {
        {"type 1", 1, 30001, false},
        {"type 1 for item type 50001", 1, 50001, true},
        {"type 2", 2, 30001, true},
        {"another type keeps a new card's button", 3, 50001, false},
    };
    for (const auto& c : cases) {
        ExistItemMsgCell* cell = cardOf(itemMessage(c.type, c.itemType));
        ASSERT_TRUE(cell) << c.name;
        EXPECT_EQ(cell->topicButton()->isHidden(), c.hidden) << c.name;
        EXPECT_EQ(cell->delegate, &handler) << c.name;
    }
}

// The message screen's table in small: one row, its card made by the handler.
class OneCardTable : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView*, int) override { return 1; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath&) override
    {
        return handler->cellRowForMessage(message, tableView);
    }
    ExistItemMsgCellHandler* handler = nullptr; // not owned
    MsgBasePtr message;
};

TEST_F(ExistItemMsgCellHandlerTest, AReusedCardKeepsItsTopicButtonForAnotherType)
{
    OneCardTable rows;
    rows.handler = &handler;
    auto* shown = new UITableView(QRectF(0, 0, 320, 400));
    window->addSubview(shown);
    shown->setRowHeight(160);
    shown->setDataSource(&rows);
    const struct {
        const char* name;
        quint64 type;
        quint64 itemType;
        bool hidden;
    } steps[] = {
        {"type 2 hides it", 2, 30001, true},
        {"another type keeps it hidden", 3, 30001, true},
        {"type 1 shows it", 1, 30001, false},
        {"another type keeps it shown", 3, 50001, false},
        {"type 1 for item type 50001 hides it", 1, 50001, true},
    };
    QPointer<ExistItemMsgCell> first;
    for (const auto& step : steps) {
        rows.message = itemMessage(step.type, step.itemType);
        shown->reloadData();
        shown->layoutIfNeeded();
        auto* card = dynamic_cast<ExistItemMsgCell*>(shown->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(card) << step.name;
        if (!first)
            first = card;
        EXPECT_EQ(card, first.data()) << step.name << ": the same card, reused";
        EXPECT_EQ(card->topicButton()->isHidden(), step.hidden) << step.name;
    }
    shown->setDataSource(nullptr);
}

TEST_F(ExistItemMsgCellHandlerTest, ItemMessagesAreMeasuredAsCardsAndOthersGoOn)
{
    EXPECT_EQ(handler.cellHeightForMessage(itemMessage(1, 30001)), ExistItemMsgCell::kBaseHeight);
    EXPECT_EQ(handler.cellHeightForMessage(itemMessage(1, 30001, QString(60, u'奖'))),
              ExistItemMsgCell::heightForCellWithText(QString(60, u'奖')));
    auto other = std::make_shared<ChatMsg>();
    other->content = std::make_shared<MessageContentPlainText>();
    EXPECT_EQ(handler.cellHeightForMessage(other), 0) << "no successor: nothing answers";
    EXPECT_EQ(handler.cellRowForMessage(other, &table), nullptr);
}

TEST_F(ExistItemMsgCellHandlerTest, TheBackpackButtonPushesTheBackpack)
{
    auto backpack = std::make_shared<BackpackScreens>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kBackPackInterface, [backpack] { return backpack; });
    ExistItemMsgCell* cell = cardOf(itemMessage(1, 30001));
    ASSERT_TRUE(cell);
    cell->delegate->gotoBackpack();
    ASSERT_TRUE(backpack->made);
    EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == backpack->made; }));
}

TEST_F(ExistItemMsgCellHandlerTest, TheTopicButtonLeavesForTheFriendCircle)
{
    QList<int> selected;
    ExistItemMsgCellHandler::setMainTabSelector([&](int tab) { selected.append(tab); });
    ExistItemMsgCell* cell = cardOf(itemMessage(1, 30001));
    ASSERT_TRUE(cell);
    cell->delegate->gotoFriendCircle();
    EXPECT_TRUE(waitAdvancing([&] { return !selected.isEmpty(); }));
    EXPECT_EQ(selected, QList<int>{1});
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "the message screen has gone";
}

} // namespace
