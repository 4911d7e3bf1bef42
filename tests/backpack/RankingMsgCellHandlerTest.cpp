// The ranking notices of the rankings application's message screen: a card of 200 points from a
// three-member body (again without backslashes when it does not parse), a four-member body
// changing nothing, other messages going on to the plain link, a text cut after two lines, a
// touch that pushes this week's flower ranking of the whole unit, and the gallery's card.
#include "MessageScreenHost.h"
#include "UIKitTestSupport.h"

#include "backpack/appmsg/RankingMsgCellHandler.h"
#include "backpack/core/RankingListInterface.h"
#include "backpack/ranking/RankingListChatTableViewCell.h"

#include "app_center/msgcell/AppMsgScreen.h"
#include "message/ChatMsg.h"
#include "message/content/MessageContentRanking.h"
#include "message/content/MessageContentText.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RankingHomesAsked : public RankingListInterface {
public:
    UIViewController* createRankingListHomeWithRankType(std::int64_t rankType, const RankingListMainParamsBean& params,
                                                        const YbQXPhotoWallFilterCondition& filter) override
    {
        asked.append(u"%1 %2 %3 %4"_s.arg(rankType).arg(params == RankingListMainParamsBean() ? u"new"_s : u"other"_s)
                         .arg(filter.getTreeNodeKey() ? u"node"_s : u"unit"_s).arg(filter.sex()));
        home = new UIViewController;
        return home;
    }
    QString rankingListURLOfUserID(std::uint64_t, int) override { return {}; }
    QStringList asked;
    UIViewController* home = nullptr;
};

// Counts what reaches the plain link.
class PlainNoticeLink : public AppMsgCellHandler {
public:
    double cellHeightForMessage(const MsgBasePtr&) override { return 77; }
    void didSelectRow(const MsgBasePtr&) override { ++selected; }
    int selected = 0;
};

MsgBasePtr rankingMessage(const QString& body)
{
    auto message = std::make_shared<ChatMsg>();
    message->content = MessageContentRanking::parserMessageContent(body);
    return message;
}

class RankingMsgCellHandlerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        auto link = std::make_unique<PlainNoticeLink>();
        plain = link.get();
        handler = std::make_unique<RankingMsgCellHandler>(std::move(link));
        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
        host.screen = new UIViewController;
        navigation->pushViewController(host.screen, false);
        handler->setController(&host);
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kRankingListInterface, [this] { return rankings; });
    }
    void TearDown() override
    {
        cells.clear();
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }
    RankingListChatTableViewCell* cardOf(const MsgBasePtr& message)
    {
        auto* cell = dynamic_cast<RankingListChatTableViewCell*>(handler->cellRowForMessage(message, &table));
        if (cell && (cells.empty() || cells.back().get() != cell))
            cells.emplace_back(cell);
        if (cell) {
            cell->setFrame(QRectF(0, 0, 320, RankingListChatTableViewCell::kHeight));
            cell->layoutSubviews();
        }
        return cell;
    }

    std::shared_ptr<RankingHomesAsked> rankings = std::make_shared<RankingHomesAsked>();
    PlainNoticeLink* plain = nullptr;
    std::unique_ptr<RankingMsgCellHandler> handler;
    UINavigationController* navigation = nullptr;
    MessageScreenHost host;
    UITableView table;
    std::vector<std::unique_ptr<RankingListChatTableViewCell>> cells;
};

TEST_F(RankingMsgCellHandlerTest, ACardShowsAThreeMemberBody)
{
    struct Case {
        const char* name;
        QString body;
        QString title;
        QString content;
    } const cases[] = {
        {"three members", uR"({"type":1,"title":"本周鲜花榜","content":"你上榜了"})"_s, u"本周鲜花榜"_s, u"你上榜了"_s},
        {"parsed without backslashes", uR"({\"type\":1,\"title\":\"暗恋榜\",\"content\":\"有人暗恋你\"})"_s, u"暗恋榜"_s,
         u"有人暗恋你"_s},
        {"four members", uR"({"type":1,"title":"标题","content":"内容","extra":2})"_s, u""_s, u""_s},
        {"no JSON", u"not json"_s, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        const MsgBasePtr message = rankingMessage(c.body);
        EXPECT_EQ(handler->cellHeightForMessage(message), 200) << c.name;
        cells.clear(); // a new card for each case
        RankingListChatTableViewCell* cell = cardOf(message);
        ASSERT_TRUE(cell) << c.name;
        EXPECT_EQ(cell->reuseIdentifier(), u"RankListCell"_s);
        EXPECT_EQ(cell->titleLabel()->text(), c.title) << c.name;
        EXPECT_EQ(cell->contentText()->text(), c.content) << c.name;
    }
}

TEST_F(RankingMsgCellHandlerTest, AReusedCardKeepsItsTextsForABodyOfAnotherShape)
{
    RankingListChatTableViewCell* cell = cardOf(rankingMessage(uR"({"type":1,"title":"本周鲜花榜","content":"你上榜了"})"_s));
    ASSERT_TRUE(cell);
    cell->setStrAppMsg(uR"({"type":1,"title":"新","content":"新","x":1})"_s);
    cell->layoutSubviews();
    EXPECT_EQ(cell->titleLabel()->text(), u"本周鲜花榜"_s);
    EXPECT_EQ(cell->contentText()->numberOfLines(), 2) << "a long text is cut after two lines";
}

TEST_F(RankingMsgCellHandlerTest, OtherMessagesGoOnAndATouchOpensThisWeeksFlowerRanking)
{
    auto text = std::make_shared<ChatMsg>();
    text->content = std::make_shared<MessageContentPlainText>();
    EXPECT_EQ(handler->cellHeightForMessage(text), 77);
    handler->didSelectRow(text);
    EXPECT_EQ(plain->selected, 1);
    EXPECT_TRUE(rankings->asked.isEmpty());

    handler->didSelectRow(rankingMessage(uR"({"type":1,"title":"上周暗恋榜","content":"女生"})"_s));
    EXPECT_EQ(rankings->asked, QStringList{u"0 new unit 0"_s}) << "the flower ranking, whatever the notice says";
    EXPECT_EQ(plain->selected, 1);
    ASSERT_TRUE(waitAdvancing([&] { return navigation->topViewController() == rankings->home; }));
}

TEST_F(RankingMsgCellHandlerTest, TheGalleryShowsTheCard)
{
    window->setBackgroundColor(QColor(0xf2, 0xee, 0xe4));
    RankingListChatTableViewCell* cell = cardOf(rankingMessage(
        uR"({"type":1,"title":"本周鲜花榜出炉啦","content":"你本周收到了 12 朵鲜花，排名全校第 3 名，快去看看谁送你的花吧！"})"_s));
    ASSERT_TRUE(cell);
    window->addSubview(cell);
    cell->setFrame(QRectF(0, 100, 320, RankingListChatTableViewCell::kHeight));
    cell->show();
    cell->layoutSubviews();
    uikittest::saveGalleryImage(u"ranking_card.png"_s);
}

} // namespace
