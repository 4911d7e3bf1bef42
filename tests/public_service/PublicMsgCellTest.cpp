// The article cards of the account chat: their heights and geometry, the separators of their
// rows, the handler's choice of messages, and the article a tap opens.
#include "PublicSrvChatTest.h"

#include "chat/controller/PublicMsgCellHandler.h"
#include "chat/view/PublicMsgCell.h"

#include "shell/browser/ZqWebViewController.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

using namespace chattest;
using namespace pstest;

namespace {

class PublicMsgCellTest : public PublicSrvChatTest {
protected:
    static QList<Article> articles(int count)
    {
        QList<Article> made;
        for (int i = 0; i < count; ++i)
            made.append({u"文章%1"_s.arg(i), u"https://news.example.edu.cn/a/%1"_s.arg(i), {}, {}});
        return made;
    }
    // The visible subviews of a card row's content view that are 1 point high (its lines).
    static QList<UIView*> shownLines(UITableViewCell* row)
    {
        QList<UIView*> lines;
        for (UIView* view : uikittest::subviewsOfType<UIView>(row->contentView()))
            if (view->frame().height() == 1 && !view->isHidden())
                lines.append(view);
        return lines;
    }
    QUrl openedAddress() const
    {
        auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
        return browser ? browser->url() : QUrl();
    }
};

} // namespace

TEST_F(PublicMsgCellTest, CardHeightsFollowTheArticleCount)
{
    struct Case {
        const char* name;
        QList<Article> articles;
        double card;
    };
    const Case cases[] = {
        {"one article without title or summary", {{{}, u"https://a.cn/1"_s, {}, {}}}, 212},
        {"two articles", articles(2), 240},
        {"three articles", articles(3), 310},
        {"no article", {}, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PublicSrvMsgPtr message = articleMessage(kAccount, c.articles);
        EXPECT_EQ(PublicMsgCell::cellHeightForMsg(message), c.card + 20);
        PublicMsgCellHandler handler(nullptr, nullptr);
        EXPECT_EQ(handler.cellHeightForMessage(message), c.card + 20);
    }
    // With a title and a summary, each measured (title at most two lines) plus 10.
    const QString title = u"新学期图书馆开放时间调整通知"_s;
    const QString summary = QString(120, QChar(0x6587));
    const PublicSrvMsgPtr full = articleMessage(kAccount, {{title, u"https://a.cn/1"_s, summary, {}}});
    const double titleHeight = PublicMsgCell::titleHeight(title);
    const double summaryHeight = PublicMsgCell::summaryHeight(summary);
    EXPECT_GT(titleHeight, 0);
    EXPECT_GT(summaryHeight, titleHeight) << "the summary wraps over several lines";
    EXPECT_EQ(PublicMsgCell::cellHeightForMsg(full), 212 + titleHeight + 10 + summaryHeight + 10 + 20);
    EXPECT_LE(PublicMsgCell::titleHeight(QString(200, QChar(0x957F))), 40) << "a long title stops at two lines";
}

TEST_F(PublicMsgCellTest, TheHandlerTakesOnlyArticleMessagesOfAnAccount)
{
    struct Passing : CellHandler {
        Passing() : CellHandler(nullptr, nullptr) {}
        double cellHeightForMessage(const MsgBasePtr&) override { return 7; }
    };
    PublicMsgCellHandler handler(nullptr, std::make_unique<Passing>());
    const PublicSrvMsgPtr article = articleMessage(kAccount, articles(2));
    const PublicSrvMsgPtr text = received(kAccount, textDocument(u"文字"_s), at(9), 1);
    auto groupArticle = std::make_shared<GroupMsg>();
    groupArticle->subType = 8;
    EXPECT_EQ(handler.cellHeightForMessage(article), 260);
    EXPECT_EQ(handler.cellHeightForMessage(text), 7);
    EXPECT_EQ(handler.cellHeightForMessage(groupArticle), 7);
}

TEST_F(PublicMsgCellTest, CardsLayOutAtFifteenTenAndOnlyTheLastFurtherRowHasNoSeparator)
{
    PublicMsgCell cell(UITableViewCellStyle::Subtitle, PublicMsgCell::kReuseIdentifier);
    cell.setFrame(QRectF(0, 0, 320, 400));
    cell.createSubViews();
    cell.setMsg(articleMessage(kAccount, articles(3)));
    UITableView* card = cell.publicTableView();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->frame(), QRectF(15, 10, 290, 310));
    ASSERT_EQ(card->numberOfRowsInSection(0), 3);
    card->layoutIfNeeded();
    struct Row {
        int index;
        double height;
        qsizetype lines;
    };
    for (const Row row : {Row{0, 170, 1}, Row{1, 70, 1}, Row{2, 70, 0}}) {
        SCOPED_TRACE(row.index);
        UITableViewCell* shown = card->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row.index, 0));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->frame().height(), row.height);
        EXPECT_EQ(shownLines(shown).size(), row.lines);
        QStringList texts;
        for (UILabel* label : uikittest::subviewsOfType<UILabel>(shown->contentView()))
            if (!label->text().isEmpty())
                texts << label->text();
        EXPECT_EQ(texts, QStringList{u"文章%1"_s.arg(row.index)});
    }

    // One article: one row as high as the card, ending with "阅读全文".
    cell.createSubViews();
    cell.setMsg(articleMessage(kAccount, {{u"标题"_s, u"https://a.cn/1"_s, u"摘要"_s, {}}}));
    card = cell.publicTableView();
    card->layoutIfNeeded();
    const double height = 212 + PublicMsgCell::titleHeight(u"标题"_s) + 10 + PublicMsgCell::summaryHeight(u"摘要"_s) + 10;
    EXPECT_EQ(card->frame(), QRectF(15, 10, 290, height));
    UITableViewCell* single = card->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->frame().height(), height);
    QStringList texts;
    for (UILabel* label : uikittest::subviewsOfType<UILabel>(single->contentView()))
        if (!label->text().isEmpty())
            texts.append(label->text());
    EXPECT_EQ(texts, (QStringList{u"标题"_s, u"摘要"_s, PublicMsgCell::kReadAllText}));
}

TEST_F(PublicMsgCellTest, ATapOpensTheTappedArticleInTheBrowserAndOnlyWebLinks)
{
    const PublicSrvMsgPtr several = articleMessage(kAccount, articles(3), at(9), 1);
    ASSERT_TRUE(PublicSrvDao::instance().addPSPMsg(several));
    openAccount(kAccount, true);
    ASSERT_EQ(shownMessages().size(), 1);
    advance(std::chrono::milliseconds(300));
    auto* cell = dynamic_cast<PublicMsgCell*>(
        screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(screen->arrChatMsg().size()) - 1, 0)));
    ASSERT_TRUE(cell);
    UITableView* card = cell->publicTableView();
    card->layoutIfNeeded();
    UITableViewCell* third = card->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(third);
    uikittest::tapView(third);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(openedAddress(), QUrl(u"https://news.example.edu.cn/a/2"_s));

    // A link of another scheme opens nothing.
    navigation->popViewControllerAnimated(false);
    advance(std::chrono::milliseconds(600));
    PublicMsgCellHandler* handler = nullptr;
    for (CellHandler* link = screen->cellHandler(); link && !handler; link = link->successor())
        handler = dynamic_cast<PublicMsgCellHandler*>(link);
    ASSERT_TRUE(handler);
    handler->publicMsg(articleMessage(kAccount, {{u"t"_s, u"javascript:alert(1)"_s, {}, {}}}), 0);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->topViewController(), screen);
}
