// The message boxes as the user sees them: the cells measured as drawn, the header's widths,
// what each touch of a row opens, web links, and the "我的消息" screen over a forum box service
// the test answers by hand (the first page, badges, empty boxes, paging).
#include "FakeBoxForum.h"

#include "square/LifeSquareInterface.h"
#include "square/controller/MyMessageBoxChildViewController.h"
#include "square/controller/MyMessageBoxViewController.h"
#include "square/controller/handler/MyMessageBoxCellHandlers.h"
#include "square/controller/handler/MyMessageBoxEmptyCellHandler.h"
#include "square/service/MessageBoxService.h"
#include "square/view/MessageBoxCells.h"
#include "square/view/MessageInfoView.h"
#include "square/view/MyMessageBoxEmptyCell.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/core/InterfaceFactory.h"

#include "richtext/STDocument.h"
#include "richtext/STFrame.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr qreal kBoxCardWidth = 310;

std::shared_ptr<ForumScopeInfo> boxScope(qint64 type, const QString& name)
{
    auto scope = std::make_shared<ForumScopeInfo>();
    scope->scopeId = 77;
    scope->type = type;
    scope->name = name;
    return scope;
}

ForumPostInfoPtr boxPost(quint64 id, const QString& content, int pictures = 0, qint64 scopeType = 16)
{
    auto post = std::make_shared<ForumPostInfo>();
    post->postId = id;
    post->content = content;
    post->time = 1'700'000'000'000;
    post->floorNum = 3;
    post->scope = boxScope(scopeType, u"摄影社"_s);
    for (int i = 0; i < pictures; ++i)
        post->files = post->files.value_or(QList<std::shared_ptr<ForumFileInfo>>()) << std::make_shared<ForumFileInfo>();
    return post;
}

ForumUserInfo boxAuthor(const QString& name = u"李雷"_s)
{
    return ForumUserInfo{42, name, 3};
}

std::shared_ptr<MyReceiveMention> mentionRecord(const QString& text, qint64 type = ForumMentionInPost, quint64 postId = 100)
{
    ForumMyReceiveMention message;
    message.type = type;
    message.postId = postId;
    message.postInfo = boxPost(100, text);
    auto reply = std::make_shared<ForumReplyInfo>();
    reply->replyId = 9;
    reply->toObjectId = 500;
    reply->content = text;
    reply->toFloorId = 6;
    message.replyInfo = reply;
    message.scope = boxScope(16, u"摄影社"_s);
    message.userInfo = boxAuthor();
    return MyReceiveMention::initWithForumMention(message);
}

std::shared_ptr<MyReceiveReplyAndComment> replyRecord(const QString& text, int replyPictures, int itemPictures)
{
    ForumMyReceiveReply message;
    message.postInfo = boxPost(300, text, replyPictures);
    message.toPostInfo = boxPost(100, u"我的帖子"_s, itemPictures);
    message.userInfo = boxAuthor();
    return MyReceiveReplyAndComment::initWithForumReply(message);
}

std::shared_ptr<MyReceivePraise> praiseRecord(const QString& text, int pictures = 0, quint64 postId = 100)
{
    ForumMyReceivePraise message;
    message.postInfo = boxPost(postId, text, pictures);
    message.userInfo = boxAuthor();
    message.postTime = 1'700'000'000'000;
    return MyReceivePraise::initWithForumPraise(message);
}

const QString kLongText = u"长文本"_s.repeated(120);

// Records the screens the square and the personal home were asked for; answers a plain one.
class RecordingBoxSquare : public LifeSquareInterface {
public:
    UIViewController* createPostDetailViewControllerWithPostInfo(
        const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>&, bool) override
    {
        return record(u"post %1"_s.arg(post ? post->postId : 0));
    }
    UIViewController* createPostReplyViewController(const std::shared_ptr<PostInfo>&, const std::shared_ptr<CommentInfo>& comment,
                                                    const QList<std::shared_ptr<ReplyInfo>>&, qint64 floor) override
    {
        return record(u"replies %1 floor %2"_s.arg(comment ? comment->commentId : 0).arg(floor));
    }
    UIViewController* CreateTeamSideMenuViewControllerTeamID(quint64 id, const QString& name) override
    {
        return record(u"team %1 %2"_s.arg(id).arg(name));
    }
    UIViewController* CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        return record(u"community jump %1 %2"_s.arg(id).arg(name));
    }
    UIViewController* createSideViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        return record(u"member home %1 %2"_s.arg(id).arg(name));
    }

    QStringList calls;

private:
    UIViewController* record(const QString& call)
    {
        calls << call;
        return new UIViewController();
    }
};

class RecordingPersonalHome : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        calls << u"people %1 %2"_s.arg(uid).arg(name);
        return new UIViewController();
    }
    QStringList calls;
};

class MessageBoxScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
        SquareCacheManager::instance().clearAllObjects();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kLifeSquareInterface, [square = square] { return square; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface,
                                                    [people = people] { return people; });
        service = ZqBaseService::create<MessageBoxService>();
        service->setForumMessageBoxService(forum);
        root = new UIViewController();
        navigation = new UINavigationController(root);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        advance(100ms);
    }
    void TearDown() override
    {
        window.reset();
        service.reset();
        SquareCacheManager::instance().clearAllObjects();
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    // Stores the three counts through one answered check.
    void storeCounts(quint64 mention, quint64 praise, quint64 reply)
    {
        service->getUnreadCountFromNet();
        forum->counters.back().success(counterOf(mention, praise, reply));
    }
    static std::shared_ptr<ForumUnreadCounter> counterOf(quint64 mention, quint64 praise, quint64 reply)
    {
        auto counter = std::make_shared<ForumUnreadCounter>();
        counter->mentionNum = mention;
        counter->praiseNum = praise;
        counter->replyNum = reply;
        counter->lastestUpdateModule = ForumLastestUpdateMention;
        return counter;
    }
    MyMessageBoxViewController* openScreen()
    {
        auto* screen = dynamic_cast<MyMessageBoxViewController*>(
            square->LifeSquareInterface::createMyMessageBoxViewControllerWithMessageBoxService(service));
        EXPECT_TRUE(screen);
        navigation->pushViewController(screen, false);
        advance(500ms);
        return screen;
    }
    static QString badgeText(MyMessageBoxViewController* screen, qint64 index)
    {
        BadgeView* badge = screen->badgeViewAtIndex(index);
        return badge && !badge->isHidden() ? badge->badgeText() : QString();
    }
    // A page of `count` mentions of posts numbered from `firstId`.
    static std::shared_ptr<MentionPage> mentionPage(quint64 firstId, int count)
    {
        auto page = std::make_shared<MentionPage>();
        page->total = 100;
        for (int i = 0; i < count; ++i) {
            auto message = std::make_shared<ForumMyReceiveMention>();
            message->postInfo = boxPost(firstId + i, u"提到你 %1"_s.arg(firstId + i));
            message->postId = firstId + i;
            message->scope = boxScope(16, u"摄影社"_s);
            message->userInfo = boxAuthor();
            page->list << message;
        }
        return page;
    }
    // A row's cell, laid out in the page's table.
    static UITableViewCell* rowCell(MyMessageBoxChildViewController* page, int row)
    {
        page->contentTableView()->layoutIfNeeded();
        return page->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    }

    testsupport::FakeServices services;
    std::shared_ptr<RecordingBoxSquare> square = std::make_shared<RecordingBoxSquare>();
    std::shared_ptr<RecordingPersonalHome> people = std::make_shared<RecordingPersonalHome>();
    std::shared_ptr<FakeBoxForum> forum = std::make_shared<FakeBoxForum>();
    std::shared_ptr<MessageBoxService> service;
    UIViewController* root = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace

TEST_F(MessageBoxScreenTest, EachRowIsMeasuredAsItIsDrawn)
{
    // name, measured height of the record by the handler's measuring cell, the bottom of what
    // the drawn cell shows on its card, and the line limit of the text that wraps.
    MyMessageBoxAtCellHandler at(root, nullptr);
    MyMessageBoxReplyCellHandler reply(root, nullptr);
    MyMessageBoxPraiseCellHandler praise(root, nullptr);
    UITableView table(QRectF(0, 0, 320, 500));

    struct Case {
        const char* name;
        ZqBaseCellHandler* handler;
        QVariant data;
        quint64 wrappedLines;
    };
    const auto mentions = std::make_shared<SquareCacheList<MyReceiveMention>>(
        QList{mentionRecord(u"短"_s), mentionRecord(kLongText)});
    const auto replies = std::make_shared<SquareCacheList<MyReceiveReplyAndComment>>(
        QList{replyRecord(u"回复"_s, 0, 0), replyRecord(kLongText, 1, 1)});
    const auto praises = std::make_shared<SquareCacheList<MyReceivePraise>>(
        QList{praiseRecord(u"帖子"_s), praiseRecord(kLongText, 2)});
    const Case cases[] = {
        {"mentions", &at, message_box_rows::dataOf(mentions), 5},
        {"replies", &reply, message_box_rows::dataOf(replies), 5},
        {"praise", &praise, message_box_rows::dataOf(praises), 1},
    };
    for (const Case& c : cases) {
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(testing::Message() << c.name << " row " << row);
            const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
            const qreal measured = c.handler->heightForRowAtIndexPath(&table, path, c.data);
            auto* cell = dynamic_cast<MessageBoxBaseCell*>(c.handler->cellForRowAtIndexPath(&table, path, c.data));
            ASSERT_TRUE(cell);
            cell->setFrame(QRectF(0, 0, 320, measured));
            cell->layoutIfNeeded();
            EXPECT_EQ(cell->cardWidth(), kBoxCardWidth);
            EXPECT_EQ(cell->cellBackImageView()->frame(), QRectF(5, 2, kBoxCardWidth, measured - 4));
            // The card ends 11 points below a mention's text, 1 below a quote box.
            if (auto* mention = dynamic_cast<AtMessageCell*>(cell)) {
                EXPECT_EQ(mention->documentView()->frame().bottom() + 11, mention->cellBackImageView()->frame().height());
                EXPECT_LE(quint64(mention->documentView()->document()->frame()->lines().size()), c.wrappedLines);
            } else if (auto* replyCell = dynamic_cast<ReplyMessageCell*>(cell)) {
                EXPECT_EQ(replyCell->contentBackView()->frame().bottom() + 1, replyCell->cellBackImageView()->frame().height());
                EXPECT_EQ(replyCell->contentBackView()->frame().top(), replyCell->replyDocumentView()->frame().bottom() + 5);
                EXPECT_LE(quint64(replyCell->replyDocumentView()->document()->frame()->lines().size()), c.wrappedLines);
                EXPECT_EQ(replyCell->contentDocumentView()->document()->frame()->lines().size(), 1);
            } else if (auto* praiseCell = dynamic_cast<PraiseMessageCell*>(cell)) {
                EXPECT_EQ(praiseCell->contentBackView()->frame().bottom() + 1, praiseCell->cellBackImageView()->frame().height());
                EXPECT_EQ(praiseCell->documentView()->document()->frame()->lines().size(), c.wrappedLines);
                EXPECT_EQ(praiseCell->praiseLabel()->text(), u"赞了我的帖子"_s);
            }
            delete cell;
        }
    }
    // The long texts reached their limits.
    EXPECT_EQ(mentions->getAllObjects()[1]->original->document->frame()->lines().size(), 5);
    EXPECT_EQ(replies->getAllObjects()[1]->document->frame()->lines().size(), 5);
}

TEST_F(MessageBoxScreenTest, PictureTagsAndTextWidthsFollowThePictures)
{
    MyMessageBoxReplyCellHandler handler(root, nullptr);
    UITableView table(QRectF(0, 0, 320, 500));
    struct Case {
        int replyPictures;
        int itemPictures;
        qreal replyWidth;
        bool replyTag;
        bool itemTag;
    };
    const Case cases[] = {{0, 0, kBoxCardWidth - 20, false, false}, {1, 0, kBoxCardWidth - 35, true, false}, {0, 2, kBoxCardWidth - 20, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.replyPictures << " " << c.itemPictures);
        const auto records = std::make_shared<SquareCacheList<MyReceiveReplyAndComment>>(
            QList{replyRecord(kLongText, c.replyPictures, c.itemPictures)});
        const QVariant data = message_box_rows::dataOf(records);
        handler.heightForRowAtIndexPath(&table, NSIndexPath::indexPathForRow(0, 0), data);
        auto* cell = dynamic_cast<ReplyMessageCell*>(handler.cellForRowAtIndexPath(&table, NSIndexPath::indexPathForRow(0, 0), data));
        ASSERT_TRUE(cell);
        EXPECT_LE(cell->replyDocumentView()->frame().width(), c.replyWidth);
        EXPECT_GT(cell->replyDocumentView()->frame().width(), c.replyWidth - 16) << "a long text fills its width";
        EXPECT_EQ(!cell->contentImageView()->isHidden(), c.replyTag);
        EXPECT_EQ(cell->contentImageView()->frame().topLeft(), QPointF(kBoxCardWidth - 25, 70));
        EXPECT_EQ(!cell->containImageView()->isHidden(), c.itemTag);
        if (c.itemTag) {
            EXPECT_EQ(cell->containImageView()->frame().center().y(), cell->contentDocumentView()->frame().center().y());
        }
        delete cell;
    }
}

TEST_F(MessageBoxScreenTest, TheHeaderNamesTheSourceByKindAndKeepsTheTimeWhole)
{
    struct Case {
        qint64 sourceType;
        QString sourceName;
        QString userName;
        QString title;
        bool cut;
    };
    const Case cases[] = {
        {1, u"篮球队"_s, u"李雷"_s, u"来自篮球队小组"_s, false},
        {2, u"摄影社"_s, u"李雷"_s, u"来自摄影社社团"_s, false},
        {0, u"摄影社"_s, u"李雷"_s, u"来自摄影社社团"_s, false},
        {7, u"很长很长很长很长很长很长很长很长的社团名字"_s, u"名字非常非常非常非常非常非常长的同学"_s,
         u"来自很长很长很长很长很长很长很长很长的社团名字社团"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        MessageInfoView header(QRectF(0, 0, kBoxCardWidth, MessageInfoView::kHeight));
        auto item = std::make_shared<OriginalInfo>();
        item->sourceType = c.sourceType;
        item->sourceName = c.sourceName;
        item->time = 1'700'000'000'000;
        auto user = std::make_shared<ReplyUserInfo>();
        user->uid = 0;
        user->username = c.userName;
        header.drawCellHeightWithOrginalInfo(item, user);

        EXPECT_EQ(header.groupNameButton()->titleForState(UIControlStateFlag::Normal), c.title);
        const qreal sourceWidth = header.groupNameButton()->frame().width();
        if (c.cut)
            EXPECT_EQ(sourceWidth, kBoxCardWidth - 75);
        else
            EXPECT_LT(sourceWidth, kBoxCardWidth - 75);
        EXPECT_EQ(header.groupNameButton()->frame().x(), 65);
        // The time is flush right and whole; the name runs up to it.
        const QRectF time = header.timeLabel()->frame();
        EXPECT_EQ(time.right(), kBoxCardWidth);
        EXPECT_GE(time.width(), MessageInfoView::calculateStrWidthWithStr(header.timeLabel()->text(), QSizeF(-1, 20),
                                                                          header.timeLabel()->font()));
        EXPECT_EQ(header.userNameLabel()->frame().right(), time.x());
    }
}

TEST_F(MessageBoxScreenTest, EachTouchOfARowOpensItsScreen)
{
    MyMessageBoxAtCellHandler at(root, nullptr);
    MyMessageBoxReplyCellHandler reply(root, nullptr);
    MyMessageBoxPraiseCellHandler praise(root, nullptr);
    UITableView table(QRectF(0, 0, 320, 500));
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);

    auto teamMention = mentionRecord(u"在帖子里"_s, ForumMentionInPost);
    teamMention->original->sourceType = OriginalInfo::kSourceTeam;
    auto commentReply = replyRecord(u"评论"_s, 0, 0);
    commentReply->contentType = MyReceiveReplyAndComment::kCommentOnReply;
    const auto dataOf = [](auto record) {
        using Record = typename decltype(record)::element_type;
        return message_box_rows::dataOf(std::make_shared<SquareCacheList<Record>>(QList{record}));
    };

    struct Case {
        const char* name;
        ZqBaseCellHandler* handler;
        QVariant data;
        QString row;
        QString avatar;
        QString source;
    };
    const Case cases[] = {
        {"mention in a post", &at, dataOf(teamMention), u"post 100"_s, u"people 42 "_s, u"team 77 摄影社"_s},
        {"mention in a floor", &at, dataOf(mentionRecord(u"楼层"_s, ForumMentionInPost, 101)), u"replies 100 floor 3"_s,
         u"people 42 "_s, u"community jump 77 摄影社"_s},
        {"mention in a comment", &at, dataOf(mentionRecord(u"评论"_s, ForumMentionInReply)), u"replies 500 floor 6"_s,
         u"people 42 "_s, u"community jump 77 摄影社"_s},
        {"reply to my post", &reply, dataOf(replyRecord(u"回复"_s, 0, 0)), u"replies 300 floor 3"_s, u"people 42 "_s,
         u"community jump 77 摄影社"_s},
        {"comment on my reply", &reply, dataOf(commentReply), u"replies 100 floor 3"_s, u"people 42 "_s,
         u"community jump 77 摄影社"_s},
        {"praise", &praise, dataOf(praiseRecord(u"帖子"_s, 0, 18446744073709551615ull)), u"post 18446744073709551615"_s,
         u"people 42 "_s, u"community jump 77 摄影社"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        square->calls.clear();
        people->calls.clear();
        // Each screen is pushed once the one before has settled.
        c.handler->didSelectRowAtIndexPath(&table, first, c.data);
        advance(1s);
        auto* cell = dynamic_cast<MessageBoxBaseCell*>(c.handler->cellForRowAtIndexPath(&table, first, c.data));
        ASSERT_TRUE(cell);
        cell->infoView()->tapOnAvatarView();
        advance(1s);
        cell->infoView()->groupButtonClick();
        advance(1s);
        ASSERT_TRUE(cell->jumpToUserHome);
        cell->jumpToUserHome(9);
        advance(1s);
        EXPECT_EQ(square->calls, (QStringList{c.row, c.source}));
        EXPECT_EQ(people->calls, (QStringList{c.avatar, u"people 9 "_s}));
        delete cell;
    }
}

TEST_F(MessageBoxScreenTest, WebLinksOpenOnlyAsHttpOrHttpsAndNotFromMentionRows)
{
    MyMessageBoxReplyCellHandler reply(root, nullptr);
    MyMessageBoxAtCellHandler at(root, nullptr);
    UITableView table(QRectF(0, 0, 320, 500));
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);
    const QVariant replies = message_box_rows::dataOf(
        std::make_shared<SquareCacheList<MyReceiveReplyAndComment>>(QList{replyRecord(u"看 http://example.cn"_s, 0, 0)}));
    const QVariant mentions =
        message_box_rows::dataOf(std::make_shared<SquareCacheList<MyReceiveMention>>(QList{mentionRecord(u"看"_s)}));
    auto* mentionCell = dynamic_cast<AtMessageCell*>(at.cellForRowAtIndexPath(&table, first, mentions));
    ASSERT_TRUE(mentionCell);
    EXPECT_FALSE(mentionCell->jumpToUrl) << "a mention row has no link buttons";
    delete mentionCell;

    auto* cell = dynamic_cast<ReplyMessageCell*>(reply.cellForRowAtIndexPath(&table, first, replies));
    ASSERT_TRUE(cell && cell->jumpToUrl);
    for (const QString& refused : {u"javascript:alert(1)"_s, u" file:///etc/passwd"_s, u"   "_s}) {
        cell->jumpToUrl(refused);
        advance(500ms);
        EXPECT_EQ(navigation->viewControllers().size(), 1) << refused.toStdString();
    }
    cell->jumpToUrl(u" \thttps://example.cn/a%20b "_s);
    advance(500ms);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url(), QUrl(u"https://example.cn/a%20b"_s));
    delete cell;
}

TEST_F(MessageBoxScreenTest, BadgeTextsAreEmptyTheNumberOr99Plus)
{
    const std::pair<qint64, QString> cases[] = {{0, QString()}, {1, u"1"_s}, {99, u"99"_s}, {100, u"99+"_s}, {12345, u"99+"_s}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(MyMessageBoxViewController::getBadgeTextWithNum(count), text) << count;
}

TEST_F(MessageBoxScreenTest, TheScreenOpensOnTheFirstUnreadBoxAndEmptiesItsBadge)
{
    storeCounts(5, 0, 3);
    auto* screen = openScreen();
    EXPECT_TRUE(root->hidesBottomBarWhenPushed() == false && screen->hidesBottomBarWhenPushed());
    EXPECT_EQ(screen->segmentControl()->selectIndex(), MyMessageBoxViewController::kReplyPage);
    EXPECT_EQ(screen->contentScrollView()->contentOffset().x(), 320);
    EXPECT_TRUE(screen->existingPageAtIndex(MyMessageBoxViewController::kReplyPage));
    EXPECT_FALSE(screen->existingPageAtIndex(MyMessageBoxViewController::kPraisePage));
    EXPECT_FALSE(screen->existingPageAtIndex(MyMessageBoxViewController::kAtPage));
    EXPECT_EQ(forum->requests.mid(1), QStringList{u"reply 1"_s}) << "the shown page loads at once";
    EXPECT_EQ(badgeText(screen, MyMessageBoxViewController::kReplyPage), QString()) << "its box was marked read";
    EXPECT_EQ(badgeText(screen, MyMessageBoxViewController::kAtPage), u"5"_s);
    EXPECT_EQ(badgeText(screen, MyMessageBoxViewController::kPraisePage), QString());

    // Tapping another part scrolls to its page and makes it; tapping it again reloads it.
    screen->segmentControl()->setSelectIndex(MyMessageBoxViewController::kAtPage);
    screen->changeToIndex(MyMessageBoxViewController::kAtPage);
    advance(500ms);
    EXPECT_EQ(screen->contentScrollView()->contentOffset().x(), 640);
    EXPECT_EQ(forum->requests.last(), u"mention 1"_s);
    EXPECT_EQ(badgeText(screen, MyMessageBoxViewController::kAtPage), QString());
    forum->mentions.back().success(mentionPage(1, 3));
    screen->doubleClickIndex(MyMessageBoxViewController::kAtPage);
    advance(500ms);
    EXPECT_EQ(forum->requests.last(), u"mention 1"_s);
    EXPECT_EQ(forum->mentions.size(), 2u);

    // A later poll brings new praise: only the badges change.
    service->getUnreadCountFromNet();
    forum->counters.back().success(counterOf(0, 100, 0));
    EXPECT_EQ(badgeText(screen, MyMessageBoxViewController::kPraisePage), u"99+"_s);
    EXPECT_EQ(screen->segmentControl()->selectIndex(), MyMessageBoxViewController::kAtPage);
}

TEST_F(MessageBoxScreenTest, WithNothingUnreadThePraisePageShowsWithoutBadges)
{
    auto* screen = openScreen();
    EXPECT_EQ(screen->segmentControl()->selectIndex(), MyMessageBoxViewController::kPraisePage);
    for (qint64 index = 0; index < MyMessageBoxViewController::kPageCount; ++index)
        EXPECT_EQ(badgeText(screen, index), QString()) << index;
    EXPECT_EQ(forum->requests, QStringList{u"praise latest"_s});
}

TEST_F(MessageBoxScreenTest, AnEmptyBoxShowsItsTipWithoutLoadMoreAndIgnoresTaps)
{
    auto* screen = openScreen();
    MyMessageBoxChildViewController* page = screen->pageAtIndex(MyMessageBoxViewController::kPraisePage);
    EXPECT_EQ(page->numberOfRowsInSection(page->contentTableView(), 0), 0) << "no rows before the first answer";
    auto empty = std::make_shared<ForumMyReceivePraiseList>();
    forum->praises.back().success(empty);
    advance(500ms);
    UITableView* table = page->contentTableView();
    ASSERT_EQ(page->numberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(page->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), table->frame().height());
    auto* cell = dynamic_cast<MyMessageBoxEmptyCell*>(rowCell(page, 0));
    ASSERT_TRUE(cell);
    uikittest::saveGalleryImage(u"square_message_box_empty.png"_s);
    EXPECT_EQ(cell->tipLabel()->text(), u"啊哦, 还没有人赞过你... ...\n快去跟好基友互动攒人气吧!"_s);
    EXPECT_EQ(cell->tipLabel()->frame().height(), gScreenHeight <= 480 ? 120 : 150);
    EXPECT_TRUE(zq_loadMoreControl(table)->isHidden());
    page->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(square->calls.isEmpty());
    EXPECT_FALSE(zq_refreshControl(table)->isRefreshing());
}

TEST_F(MessageBoxScreenTest, EveryRefreshEndsWithTheListAtRestOnAnAnswerAFailureOrLeaving)
{
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"an answer", [&] { forum->praises.back().success(std::make_shared<ForumMyReceivePraiseList>()); }},
        {"a failure", [&] { forum->praises.back().failure(platform::Error::make(u"test"_s, 500, u"down"_s)); }},
        // The request stays unanswered.
        {"leaving the screen", [&] { navigation->pushViewController(new UIViewController(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navigation->popToRootViewControllerAnimated(false);
        advance(100ms);
        auto* screen = openScreen();
        UITableView* table = screen->pageAtIndex(MyMessageBoxViewController::kPraisePage)->contentTableView();
        ASSERT_TRUE(zq_refreshControl(table)->isRefreshing());
        c.end();
        // A failure's text reaches the page through the main queue.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !zq_refreshControl(table)->isRefreshing(); }, 5s));
        advance(1000ms);
        EXPECT_NEAR(table->contentOffset().y(), -table->contentInset().top, 0.5) << "the ring out of sight";
    }
}

TEST_F(MessageBoxScreenTest, APullUpAppendsTheNextPageToTheListOnScreen)
{
    storeCounts(1, 0, 0);
    auto* screen = openScreen();
    MyMessageBoxChildViewController* page = screen->existingPageAtIndex(MyMessageBoxViewController::kAtPage);
    ASSERT_TRUE(page);
    UITableView* table = page->contentTableView();
    forum->mentions.back().success(mentionPage(1, 10));
    advance(500ms);
    ASSERT_EQ(page->numberOfRowsInSection(table, 0), 10);
    const auto shown = message_box_rows::listOf<MyReceiveMention>(page->contentArray());
    EXPECT_EQ(shown, SquareCacheManager::instance().mentionArray()) << "the page shows the cache's own list";
    EXPECT_FALSE(zq_loadMoreControl(table)->isHidden());
    EXPECT_EQ(dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(table)->containView())->loadMoreFlag(),
              ZqRefreshLoadMoreContentView::LoadMoreAvailable);

    page->loadMoreData();
    EXPECT_EQ(forum->requests.last(), u"mention 2"_s);
    forum->mentions.back().success(mentionPage(11, 4));
    advance(500ms);
    EXPECT_EQ(page->numberOfRowsInSection(table, 0), 14);
    EXPECT_EQ(message_box_rows::listOf<MyReceiveMention>(page->contentArray()), shown);
    EXPECT_EQ(dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(table)->containView())->loadMoreFlag(),
              ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);

    // A failed reload keeps the rows.
    page->loadData();
    forum->mentions.back().failure(platform::Error::make(u"ForumNetErrorDomain"_s, 1, u"服务器开小差了"_s));
    advance(100ms);
    EXPECT_EQ(page->numberOfRowsInSection(table, 0), 14);
}

TEST_F(MessageBoxScreenTest, EachBoxAsItLooks)
{
    storeCounts(4, 12, 120);
    auto* screen = openScreen();
    // Opened on the praise: its badge emptied, the other two kept.
    auto praises = std::make_shared<ForumMyReceivePraiseList>();
    praises->list = QList<std::shared_ptr<ForumMyReceivePraise>>();
    const QString praised[] = {u"周六一起去爬山吗？"_s, u"图书馆三楼的位置真好"_s, kLongText};
    for (int i = 0; i < 3; ++i) {
        auto message = std::make_shared<ForumMyReceivePraise>();
        message->postInfo = boxPost(100 + i, praised[i], i);
        message->userInfo = boxAuthor(i ? u"韩梅梅"_s : u"李雷"_s);
        message->postTime = 1'700'000'000'000 - i * 3'600'000;
        praises->list->append(message);
    }
    forum->praises.back().success(praises);
    advance(500ms);

    auto replies = std::make_shared<ReplyPage>();
    for (int i = 0; i < 3; ++i) {
        auto message = std::make_shared<ForumMyReceiveReply>();
        message->postInfo = boxPost(300 + i, i == 1 ? kLongText : u"说得对，我也这么觉得"_s, i == 2 ? 1 : 0);
        message->toPostInfo = boxPost(100 + i, u"我的帖子"_s, 0, i == 1 ? 8 : 16);
        message->userInfo = boxAuthor();
        replies->list << message;
    }
    struct Page {
        qint64 index;
        QString gallery;
    };
    const Page pages[] = {
        {MyMessageBoxViewController::kPraisePage, u"square_message_box_praise.png"_s},
        {MyMessageBoxViewController::kReplyPage, u"square_message_box_reply.png"_s},
        {MyMessageBoxViewController::kAtPage, u"square_message_box_mention.png"_s},
    };
    for (const Page& page : pages) {
        if (page.index != MyMessageBoxViewController::kPraisePage) {
            screen->segmentControl()->setSelectIndex(page.index);
            screen->changeToIndex(page.index);
            advance(500ms);
            if (page.index == MyMessageBoxViewController::kReplyPage)
                forum->replies.back().success(replies);
            else
                forum->mentions.back().success(mentionPage(1, 3));
            advance(500ms);
        }
        MyMessageBoxChildViewController* shown = screen->existingPageAtIndex(page.index);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->numberOfRowsInSection(shown->contentTableView(), 0), 3) << page.index;
        EXPECT_EQ(badgeText(screen, page.index), QString()) << page.index;
        uikittest::saveGalleryImage(page.gallery);
    }
}
