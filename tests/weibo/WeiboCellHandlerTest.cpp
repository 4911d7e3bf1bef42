// The microblog's chain of cell handlers against a recording server: which card serves which
// topic, the heights cached on the topics by location, the taps each location wires, the praise
// toggle with its grade hints and failures, and where pictures, links and comments lead.
#include "WeiboCardSupport.h"
#include "WeiboStoreServerTest.h"

#include "weibo/detail/WeiboScreens.h"
#include "weibo/handler/ForwardPictureWeiboCellHandler.h"
#include "weibo/handler/ReplyWeiboCellHandler.h"
#include "weibo/handler/SpecialWeiboCellhandler.h"
#include "weibo/view/ForwardPictureWeiboCell.h"
#include "weibo/view/ReplyWeiboCell.h"
#include "weibo/view/SpecialWeiboCell.h"

#include "shell/browser/ZqWebViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/photo/MultiPhotoViewController.h"

#include "platform/Bundle.h"
#include "testsupport/LogRecorder.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace weibo_cards;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

struct Opened {
    QString screen;
    quint64 tid = 0;
    qint64 state = -1;
    bool rollToComments = false;
    QString topicName;
};

class WeiboCellHandlerTest : public WeiboStoreServerTest {
protected:
    WeiboCellHandlerTest() : WeiboStoreServerTest(kMyUid) {}
    void SetUp() override
    {
        WeiboStoreServerTest::SetUp();
        stage = std::make_unique<WeiboCardStage>();
        auto& screens = WeiboScreens::shared();
        const auto screenFor = [this](Opened opened) {
            this->opened << opened;
            return ZqBaseViewController::create<ZqBaseViewController>();
        };
        screens.installDetailPage([screenFor](const YbQXEntpWeiboV2TopicPtr& topic, bool roll) {
            return screenFor({u"detail"_s, topic->tid, -1, roll, {}});
        });
        screens.installEditor([screenFor](qint64 state, const YbQXEntpWeiboV2TopicPtr& root, const auto&, const auto&) {
            return screenFor({u"editor"_s, root ? root->tid : 0, state, false, {}});
        });
        screens.installTopicPage([screenFor](const QString& name, bool) { return screenFor({u"topic"_s, 0, -1, false, name}); });
        parent = ZqBaseViewController::create<ZqBaseViewController>();
        navigation = new UINavigationController(parent);
        stage->window->setRootViewController(navigation);
        table = new UITableView(QRectF(0, 0, 320, 568));
        parent->view()->addSubview(table);
    }
    void TearDown() override
    {
        head.reset();
        WeiboScreens::shared().uninstallAll();
        stage.reset();
        WeiboStoreServerTest::TearDown();
    }

    // The friend circle's chain at the location, head first.
    void buildTimelineChain(qint64 location, bool withRankings = true)
    {
        auto text = std::make_shared<TextWeiboCellHandler>();
        auto picture = std::make_shared<PictureWeiboCellHandler>();
        auto forwardText = std::make_shared<ForwardTextWeiboCellHandler>();
        auto forwardPicture = std::make_shared<ForwardPictureWeiboCellHandler>();
        auto special = std::make_shared<SpecialWeiboCellhandler>();
        auto base = std::make_shared<BaseWeiboCellHandler>();
        for (TextWeiboCellHandler* handler : {text.get(), static_cast<TextWeiboCellHandler*>(picture.get()),
                                              static_cast<TextWeiboCellHandler*>(forwardText.get()),
                                              static_cast<TextWeiboCellHandler*>(forwardPicture.get())})
            handler->setCellLocation(location);
        for (BaseWeiboCellHandler* handler : {static_cast<BaseWeiboCellHandler*>(text.get()), static_cast<BaseWeiboCellHandler*>(picture.get()),
                                              static_cast<BaseWeiboCellHandler*>(forwardText.get()),
                                              static_cast<BaseWeiboCellHandler*>(forwardPicture.get()),
                                              static_cast<BaseWeiboCellHandler*>(special.get()), base.get()})
            handler->setParentVC(parent);
        forwardPicture->setSuccessor(withRankings ? BaseWeiboCellHandlerPtr(special) : BaseWeiboCellHandlerPtr(base));
        special->setSuccessor(base);
        forwardText->setSuccessor(forwardPicture);
        picture->setSuccessor(forwardText);
        text->setSuccessor(picture);
        textHandler = text.get();
        head = text;
    }

    UITableViewCell* rowFor(const YbQXEntpWeiboV2TopicPtr& topic)
    {
        UITableViewCell* cell = head->cellRowForWeiboCell(QVariant::fromValue(topic), table, NSIndexPath::indexPathForRow(0, 0));
        cells.emplace_back(cell);
        return cell;
    }

    void servePraise(quint64 tid, int status = 200)
    {
        for (const QByteArray& method : {QByteArray("POST"), QByteArray("DELETE")}) {
            recorder.route(method, u"/praise_api/praise/tid/%1"_s.arg(tid), [status](const HttpRequest&) {
                return status == 200 ? HttpResponse::json(QJsonObject{}) : HttpResponse::json(QJsonObject{{u"msg"_s, u"赞失败了"_s}}, status);
            });
        }
    }
    qsizetype praiseRequests() const
    {
        qsizetype count = 0;
        for (const HttpRequest& request : recorder.requests())
            count += request.path().startsWith(u"/praise_api/praise/"_s) ? 1 : 0;
        return count;
    }
    // The topic in the plaza timeline, where the praise's answer finds it.
    YbQXEntpWeiboV2TopicPtr listed(const YbQXEntpWeiboV2TopicPtr& topic)
    {
        (*CurWeiboInfo::instance().dicAllFriendCircle)[CurWeiboInfo::kPlaza].append(topic);
        return topic;
    }

    std::unique_ptr<WeiboCardStage> stage;
    ZqBaseViewController* parent = nullptr;        // owned by the navigation controller
    UINavigationController* navigation = nullptr;  // owned by the window
    UITableView* table = nullptr;                  // owned by the parent's view
    BaseWeiboCellHandlerPtr head;
    TextWeiboCellHandler* textHandler = nullptr;   // owned by the chain
    std::vector<std::unique_ptr<UITableViewCell>> cells;
    QList<Opened> opened;
};

} // namespace

TEST_F(WeiboCellHandlerTest, EachTopicGoesToTheFirstHandlerThatServesIt)
{
    struct Row {
        QString name;
        YbQXEntpWeiboV2TopicPtr topic;
        bool withRankings;
        QString cell;
    };
    const QList<Row> rows{
        {u"first"_s, topic(), true, TextWeiboCell::kReuseIdentifier},
        {u"first with pictures"_s, topic({{u"image"_s, pictures(2)}}), true, PictureWeiboCell::kReuseIdentifier},
        {u"forward"_s, forward(QVariantMap{{u"tid"_s, 20}}), true, ForwardTextWeiboCell::kReuseIdentifier},
        {u"forward of pictures"_s, forward(QVariantMap{{u"tid"_s, 20}, {u"image"_s, pictures(3)}}), true, ForwardPictureWeiboCell::kReuseIdentifier},
        {u"ranking with pictures"_s, topic({{u"category"_s, u"u_rank"_s}, {u"image"_s, pictures(1)}}), true, SpecialWeiboCell::kReuseIdentifier},
        {u"ranking outside the timeline"_s, topic({{u"category"_s, u"u_rank"_s}}), false, BaseWeiboCell::kReuseIdentifier},
        {u"unknown type"_s, topic({{u"type"_s, u"vote"_s}}), true, BaseWeiboCell::kReuseIdentifier},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        buildTimelineChain(TextWeiboCell::FriendCircle, row.withRankings);
        UITableViewCell* cell = rowFor(row.topic);
        EXPECT_EQ(cell->reuseIdentifier(), row.cell);
        const double height = head->cellHeightForWeiboCell(QVariant::fromValue(row.topic));
        if (row.cell == BaseWeiboCell::kReuseIdentifier)
            EXPECT_EQ(height, 0);
        else
            EXPECT_GT(height, 44);
    }
}

TEST_F(WeiboCellHandlerTest, HeightsAreCachedByLocationOnceATopicIsRead)
{
    struct Row {
        QString name;
        qint64 location;
        YbQXEntpWeiboV2TopicPtr topic;
        bool listCached;
        bool detailCached;
    };
    const QList<Row> rows{
        {u"read, in the timeline"_s, TextWeiboCell::FriendCircle, topic({{u"glances"_s, 3}}), true, false},
        {u"unread, in the timeline"_s, TextWeiboCell::FriendCircle, topic({{u"glances"_s, 0}}), false, false},
        {u"being sent"_s, TextWeiboCell::FriendCircle, topic({{u"tid"_s, 0}, {u"glances"_s, 3}}), false, false},
        {u"text on the detail page"_s, TextWeiboCell::Detail, topic({{u"glances"_s, 0}}), false, true},
        {u"pictures on the detail page"_s, TextWeiboCell::Detail, topic({{u"glances"_s, 3}, {u"image"_s, pictures(1)}}), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        buildTimelineChain(row.location);
        const double height = head->cellHeightForWeiboCell(QVariant::fromValue(row.topic));
        EXPECT_GT(height, 0);
        EXPECT_EQ(row.topic->fTVCellHeight, row.listCached ? height : 0);
        EXPECT_EQ(row.topic->fTVCellDetailHeight, row.detailCached ? height : 0);
        // The same height again, measured or cached.
        EXPECT_DOUBLE_EQ(head->cellHeightForWeiboCell(QVariant::fromValue(row.topic)), height);
    }
    // A cached height is answered without measuring: a stale one stays until the model changes.
    buildTimelineChain(TextWeiboCell::FriendCircle);
    const YbQXEntpWeiboV2TopicPtr cached = topic({{u"glances"_s, 3}});
    cached->fTVCellHeight = 123;
    EXPECT_EQ(head->cellHeightForWeiboCell(QVariant::fromValue(cached)), 123);
}

TEST_F(WeiboCellHandlerTest, EachLocationWiresItsOwnTaps)
{
    struct Row {
        qint64 location;
        bool avatar;
        bool longPress;
        bool actions;
    };
    for (const Row& row : {Row{TextWeiboCell::FriendCircle, true, false, true}, Row{TextWeiboCell::PersonalHome, false, false, true},
                           Row{TextWeiboCell::Detail, true, true, false}}) {
        SCOPED_TRACE(row.location);
        buildTimelineChain(row.location);
        auto* cell = dynamic_cast<ForwardPictureWeiboCell*>(rowFor(forward(QVariantMap{{u"tid"_s, 20}, {u"image"_s, pictures(2)}})));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->cellLocation(), row.location);
        EXPECT_EQ(bool(cell->onAvatarClick), row.avatar);
        EXPECT_EQ(bool(cell->onLongPressBlock), row.longPress);
        for (bool wired : {bool(cell->onTopicClick), bool(cell->onReportClickBlock), bool(cell->onForwardClickBlock),
                           bool(cell->onReplayClickBlock), bool(cell->addOrDelPraiseClickBlock)})
            EXPECT_EQ(wired, row.actions);
        // The grid and the box react everywhere.
        EXPECT_TRUE(cell->onMultiPicViewClick);
        EXPECT_TRUE(cell->onRootTopicClickBlock);
        EXPECT_EQ(cell->delegate(), dynamic_cast<BaseWeiboCellDelegate*>(head.get()->successor()->successor()->successor().get()));
    }
}

TEST_F(WeiboCellHandlerTest, TwoQuickPraiseTapsSendOneRequest)
{
    buildTimelineChain(TextWeiboCell::FriendCircle);
    servePraise(11);
    const YbQXEntpWeiboV2TopicPtr shown = listed(topic({{u"praises"_s, 3}}));
    auto* cell = dynamic_cast<TextWeiboCell*>(rowFor(shown));
    ASSERT_TRUE(cell);
    cell->addOrDelPraiseClick();
    cell->addOrDelPraiseClick();
    EXPECT_EQ(textHandler->dictPraiseOperation().size(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return textHandler->dictPraiseOperation().isEmpty(); }));
    EXPECT_EQ(praiseRequests(), 1);
    EXPECT_EQ(shown->praised, 1);
    EXPECT_EQ(shown->praises, 4);
    // Once answered, the next tap withdraws the praise.
    cell->addOrDelPraiseClick();
    ASSERT_TRUE(testsupport::waitUntil([&] { return textHandler->dictPraiseOperation().isEmpty(); }));
    EXPECT_EQ(praiseRequests(), 2);
    EXPECT_EQ(recorder.requests().constLast().method(), "DELETE");
    EXPECT_EQ(shown->praises, 3);
}

TEST_F(WeiboCellHandlerTest, APraiseReachingAGradeShowsItsHint)
{
    struct Row {
        qint64 praisesBefore;
        qint64 praised;
        QString hintKey; // empty: none
    };
    const QList<Row> rows{{19, 0, u"YbQXVwCtrlFriendCircleView_lb_Title_SilverPraise"_s},
                          {49, 0, u"YbQXVwCtrlFriendCircleView_lb_Title_GoldPraise"_s},
                          {89, 0, u"YbQXVwCtrlFriendCircleView_lb_Title_DiamondPraise"_s},
                          {18, 0, {}},
                          {20, 0, {}},
                          {99, 0, {}},
                          {21, 1, {}}};
    buildTimelineChain(TextWeiboCell::FriendCircle);
    qint64 tid = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.praisesBefore);
        ++tid;
        servePraise(quint64(tid));
        const YbQXEntpWeiboV2TopicPtr shown = listed(topic({{u"tid"_s, tid}, {u"praises"_s, row.praisesBefore}, {u"praised"_s, row.praised}}));
        textHandler->addOrDelPraiseClick(shown, table, NSIndexPath::indexPathForRow(0, 0));
        ASSERT_TRUE(testsupport::waitUntil([&] { return textHandler->dictPraiseOperation().isEmpty(); }));
        const QStringList notices = stage->shownNoticeTexts();
        if (row.hintKey.isEmpty())
            EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
        else
            EXPECT_EQ(notices, QStringList{platform::localizedString(row.hintKey)});
        stage->clock->advance(std::chrono::seconds(5));
        ASSERT_TRUE(testsupport::waitUntil([&] { return stage->shownNoticeTexts().isEmpty(); }));
    }
}

TEST_F(WeiboCellHandlerTest, AFailedPraiseShowsItsErrorAndChangesNothing)
{
    buildTimelineChain(TextWeiboCell::FriendCircle);
    servePraise(11, 500);
    const YbQXEntpWeiboV2TopicPtr shown = listed(topic({{u"praises"_s, 19}}));
    textHandler->addOrDelPraiseClick(shown, table, NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(testsupport::waitUntil([&] { return textHandler->dictPraiseOperation().isEmpty(); }));
    EXPECT_EQ(stage->shownNoticeTexts(), QStringList{u"赞失败了"_s});
    EXPECT_EQ(shown->praises, 19);
    EXPECT_EQ(shown->praised, 0);
}

TEST_F(WeiboCellHandlerTest, ForwardAndCommentOpenTheEditorOrTheComments)
{
    buildTimelineChain(TextWeiboCell::FriendCircle);
    textHandler->onForwardClick(topic());
    textHandler->onReplayClick(topic({{u"replys"_s, 0}}));
    textHandler->onReplayClick(topic({{u"replys"_s, 1}}));
    textHandler->onTopicClick(topic({{u"tid"_s, 0}}));
    ASSERT_EQ(opened.size(), 3) << "a topic not on the server opens nothing";
    EXPECT_EQ(opened[0].screen, u"editor"_s);
    EXPECT_EQ(opened[0].state, TextWeiboCellHandler::kEditorForward);
    EXPECT_EQ(opened[1].screen, u"editor"_s);
    EXPECT_EQ(opened[1].state, TextWeiboCellHandler::kEditorComment);
    EXPECT_EQ(opened[2].screen, u"detail"_s);
    EXPECT_TRUE(opened[2].rollToComments);
    EXPECT_EQ(navigation->viewControllers().size(), 4);
}

TEST_F(WeiboCellHandlerTest, APictureOpensItsPageOrThePhotoBrowser)
{
    buildTimelineChain(TextWeiboCell::FriendCircle);
    QVariantList webPicture = pictures(1);
    QVariantMap picture = webPicture[0].toMap();
    picture.insert(u"image_type"_s, 1);
    picture.insert(u"image_web_url"_s, u"http://example.com/event"_s);
    webPicture[0] = picture;

    auto* cell = dynamic_cast<PictureWeiboCell*>(rowFor(topic({{u"image"_s, webPicture}})));
    ASSERT_TRUE(cell);
    cell->multiPicView(cell->contentMultiView(), 0);
    auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url(), QUrl(u"http://example.com/event"_s));
    navigation->popViewControllerAnimated(false);

    cell = dynamic_cast<PictureWeiboCell*>(rowFor(topic({{u"tid"_s, 30}, {u"image"_s, pictures(4)}})));
    ASSERT_TRUE(cell);
    cell->multiPicView(cell->contentMultiView(), 2);
    auto* photos = dynamic_cast<MultiPhotoViewController*>(navigation->topViewController());
    ASSERT_TRUE(photos);
    EXPECT_EQ(photos->photoIndex(), 2);
}

TEST_F(WeiboCellHandlerTest, OnlyWebLinksOpenTheBrowser)
{
    struct Row {
        QString link;
        std::optional<QUrl> opened;
    };
    const QList<Row> rows{{u"http://example.com/a"_s, QUrl(u"http://example.com/a"_s)},
                          {u"https://example.com/b?c=1"_s, QUrl(u"https://example.com/b?c=1"_s)},
                          {u"www.example.com/c"_s, QUrl(u"http://www.example.com/c"_s)},
                          {u"javascript:alert(1)"_s, std::nullopt},
                          {u"ftp://example.com/f"_s, std::nullopt}};
    buildTimelineChain(TextWeiboCell::FriendCircle);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link.toStdString());
        testsupport::LogRecorder log;
        head->linkButtonDidClick(nullptr, STLinkElement::elementWithLinkText(row.link));
        if (!row.opened) {
            EXPECT_EQ(navigation->viewControllers().size(), 1);
            EXPECT_TRUE(log.contains(platform::log::Level::Warn, row.link));
            continue;
        }
        auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->url(), *row.opened);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(WeiboCellHandlerTest, BoxRowsOpenTheActorsHomeAndTheMicroblog)
{
    auto replies = std::make_shared<ReplyWeiboCellHandler>();
    replies->setParentVC(parent);
    auto comment = std::make_shared<YbQXEntpWeiboV2Reply>();
    comment->topic = topic({{u"tid"_s, 44}});
    const double height = replies->cellHeightForWeiboCell(QVariant::fromValue(comment));
    EXPECT_GE(height, 44 + 44 + 10 + 5);
    EXPECT_EQ(comment->fTVCellHeight, height);
    auto* cell = dynamic_cast<ReplyWeiboCell*>(replies->cellRowForWeiboCell(QVariant::fromValue(comment), table, NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    cells.emplace_back(cell);
    ASSERT_TRUE(cell->onTopicClick);
    cell->onRootTopicClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].tid, 44u);
}
