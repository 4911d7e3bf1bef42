// The application-message cells and the two generic handlers, driven offscreen on a small host
// screen: the bubble's layout, the addresses a message opens, the card row, and what a card tap
// opens (nothing, the download offer, the program with the session handed over, or the business
// page over the list).
#include "AppScreenEnvironment.h"
#include "AppScreenStage.h"

#include "app_center/db/AppDao.h"
#include "app_center/msgcell/AppCardMsgCell.h"
#include "app_center/msgcell/AppCardMsgCellHandler.h"
#include "app_center/msgcell/AppMsgCell.h"
#include "app_center/core/AppMsgLinks.h"
#include "app_center/msgcell/AppMsgScreen.h"
#include "app_center/msgcell/DefaultAppMsgCellHandler.h"

#include "chat/view/ChatContentView.h"
#include "message/ChatMsg.h"
#include "message/content/MessageContentAppCard.h"
#include "message/content/MessageContentAppMsg.h"
#include "richtext/STDocumentView.h"
#include "richtext/STLinkButton.h"
#include "shell/browser/ZqWebViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/JsonExt.h"
#include "foundation/common_framework/security/YbBase64.h"
#include "platform/Bundle.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Stands for the application's message screen: a table of the given messages served by a chain,
// under the screen's header.
class MsgHostScreen : public ZqBaseViewController, public AppMsgScreen, public UITableViewDataSource, public UITableViewDelegate {
public:
    UITableView* tableView() const override { return m_table; }
    UIViewController* viewController() override { return this; }
    AppInfoPtr appInfo() const override { return app; }

    void setChain(std::unique_ptr<AppMsgCellHandler> chain)
    {
        m_chain = std::move(chain);
        m_chain->setControllerForChain(this);
    }
    AppMsgCellHandler* chain() const { return m_chain.get(); }

    void initContentView() override
    {
        ZqBaseViewController::initContentView();
        m_table = new UITableView(QRectF(0, 64, 320, 504), UITableViewStyle::Plain);
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        view()->addSubview(m_table);
    }
    int numberOfRowsInSection(UITableView*, int) override { return int(messages.size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        if (UITableViewCell* cell = m_chain->cellRowForMessage(messages.at(path.row()), m_table))
            return cell;
        return new UITableViewCell(UITableViewCellStyle::Default, u"none"_s);
    }
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        return m_chain->cellHeightForMessage(messages.at(path.row()));
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& path) override { m_chain->didSelectRow(messages.at(path.row())); }

    AppInfoPtr app;
    QList<MsgBasePtr> messages;

private:
    std::unique_ptr<AppMsgCellHandler> m_chain; // owned
    UITableView* m_table = nullptr;             // owned by the view
};

// The end of a chain: records what reaches it.
class RecordingLink : public AppMsgCellHandler {
public:
    double cellHeightForMessage(const MsgBasePtr& message) override
    {
        calls << u"height %1"_s.arg(message->text);
        return 77;
    }
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView*) override
    {
        calls << u"cell %1"_s.arg(message->text);
        return new UITableViewCell(UITableViewCellStyle::Default, u"recorded"_s);
    }
    void didSelectRow(const MsgBasePtr& message) override { calls << u"select %1"_s.arg(message->text); }
    QStringList calls;
};

ChatMsgPtr appMessage(quint32 appId, const QString& appCode, const QString& text, MessageContentPtr content)
{
    auto message = std::make_shared<ChatMsg>();
    message->type = 100;
    message->appId = appId;
    message->appCode = appCode;
    message->text = text;
    message->content = std::move(content);
    return message;
}

ChatMsgPtr plainMessage(quint32 appId, const QString& appCode, const QString& bussId)
{
    const QString json = u"{\"appid\":%1,\"permcode\":\"%2\",\"bussid\":\"%3\",\"msgbody\":\"请假已批准\"}"_s.arg(appId).arg(appCode, bussId);
    return appMessage(appId, appCode, json, MessageContentAppMsg::parserMessageWithContent(u"请假已批准"_s));
}

ChatMsgPtr cardMessage(quint32 appId, const QString& appCode, const QString& title, const QString& summary)
{
    auto card = std::make_shared<MessageContentAppCard>();
    card->title = title;
    card->summary = summary;
    return appMessage(appId, appCode, title, card);
}

AppInfoPtr appRecord(quint32 appId, const QString& code, const QString& name)
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = appId;
    app->code = code;
    app->name = name;
    return app;
}

AppInfoPtr separateRecord()
{
    auto app = appRecord(34, u"3401"_s, u"校车"_s);
    app->packetName = u"pkg=tovanebus&func=card"_s;
    app->productCode = u"tovanebus"_s;
    return app;
}

std::unique_ptr<AppMsgCellHandler> chainZero(std::unique_ptr<AppMsgCellHandler> end = nullptr)
{
    return std::make_unique<DefaultAppMsgCellHandler>(std::make_unique<AppCardMsgCellHandler>(std::move(end)));
}

QVariantMap decodedCardHandOver(const QUrl& url)
{
    const std::optional<QString> json = decodeBase64(url.query(QUrl::FullyEncoded));
    return json ? JSONValueExt(*json).toMap() : QVariantMap{{u"undecodable"_s, true}};
}

// A message whose document is exactly 175 x 100 points once laid out: one picture of that size
// (the fixture's, see AppMsgCellsTest).
ChatMsgPtr pictureMessage()
{
    auto content = std::make_shared<MessageContentAppMsg>();
    content->document = std::make_shared<STDocument>(
        QList<STElementPtr>{STImageElement::elementWithImageName(u"doc_picture.png"_s, QSizeF(175, 5000))});
    return appMessage(41, u"4101"_s, u"{}"_s, content);
}

class AppMsgCellsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurUserInfo& user = CurUserInfo::instance();
        user.setStrSid(u"s 1"_s);
        user.setQwUid(42);
        user.setStrAccount(u"T2001"_s);
        // A 175 x 100 point picture for the documents of known size.
        QImage picture(350, 200, QImage::Format_ARGB32);
        picture.fill(QColor(0x3d, 0x8b, 0xd6));
        ASSERT_TRUE(picture.save(pictures.filePath(u"doc_picture@2x.png"_s)));
        searchPaths = UIImage::searchPaths();
        UIImage::setSearchPaths(QStringList(searchPaths) << pictures.path());
        screen = ZqBaseViewController::create<MsgHostScreen>();
        navigation = stage.show(screen);
    }
    void TearDown() override
    {
        UIImage::setSearchPaths(searchPaths);
        CurUserInfo& user = CurUserInfo::instance();
        user.setStrSid({});
        user.setQwUid(0);
        user.setStrAccount({});
    }

    // Selects the message's row as the table does on a tap (the bubble rows come from the base
    // link, which is not under test here).
    void tapRow(int row) { screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(row, 0)); }

    testsupport::TempDir pictures;
    QStringList searchPaths;
    AppScreenStage stage;
    MsgHostScreen* screen = nullptr;               // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(AppMsgCellsTest, ARichTextMessageIsLaidOutOnceInABubbleOfItsDocumentsSize)
{
    const ChatMsgPtr message = pictureMessage();
    const auto content = std::dynamic_pointer_cast<MessageContentAppMsg>(message->content);
    EXPECT_EQ(AppMsgCell::cellHeightForMsg(message), 135);
    ASSERT_TRUE(content->document->builder());
    EXPECT_EQ(content->document->size(), QSizeF(175, 100));

    // Later queries answer the kept height from the kept layout.
    const STAttributedStringBuilder* builder = content->document->builder();
    const std::shared_ptr<STFrame> frame = content->document->frame();
    EXPECT_EQ(AppMsgCell::cellHeightForMsg(message), 135);
    EXPECT_EQ(content->document->builder(), builder);
    EXPECT_EQ(content->document->frame(), frame) << "laid out once";

    AppMsgCell cell(UITableViewCellStyle::Subtitle, AppMsgCell::kReuseIdentifier);
    cell.setFrame(QRectF(0, 0, 320, 135));
    cell.showMessage(message);
    EXPECT_EQ(content->document->frame(), frame) << "the bubble uses the height query's layout";
    EXPECT_EQ(cell.documentView()->frame(), QRectF(20, 10, 175, 100));
    EXPECT_EQ(cell.chatContentView()->longPressView()->frame().size(), QSizeF(210, 120));

    // A content marked for measuring is laid out again.
    content->setNeedRecalculateHeight(true);
    EXPECT_EQ(AppMsgCell::cellHeightForMsg(message), 135);
    EXPECT_NE(content->document->frame(), frame);
    EXPECT_FALSE(content->needRecalculateHeight());

    // Only rich text has a bubble.
    EXPECT_EQ(AppMsgCell::cellHeightForMsg(cardMessage(60, u"6001"_s, u"t"_s, u"s"_s)), 0);
}

TEST_F(AppMsgCellsTest, ATouchedLinkReachesTheDelegateWithTheCellsMessage)
{
    struct Delegate : MessageCellDelegate, AppMsgCellDelegate {
        void linkButtonDidClick(const MsgBasePtr& message, const std::shared_ptr<STLinkElement>& element) override
        {
            calls << message->text + u" "_s + element->linkText;
        }
        QStringList calls;
    } delegate;
    AppMsgCell cell(UITableViewCellStyle::Subtitle, AppMsgCell::kReuseIdentifier);
    cell.setDelegate(&delegate);
    const ChatMsgPtr message = pictureMessage();
    cell.showMessage(message);

    const auto link = STLinkElement::elementWithLinkText(u"https://a.example/x"_s);
    std::unique_ptr<UIView> view(cell.viewForElement(link));
    auto* button = dynamic_cast<STLinkButton*>(view.get());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->highlightColor, QColor::fromRgbF(0.5, 0.5, 0.5, 0.3));
    button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(delegate.calls, QStringList{u"{} https://a.example/x"_s});

    // A picture gets an image view; plain text no view.
    const auto picture = std::dynamic_pointer_cast<MessageContentAppMsg>(message->content)->document->childElements().first();
    std::unique_ptr<UIView> pictureView(cell.viewForElement(picture));
    EXPECT_TRUE(dynamic_cast<UIImageView*>(pictureView.get()));
    EXPECT_EQ(cell.viewForElement(STTextElement::elementWithText(u"text"_s)), nullptr);
}

TEST_F(AppMsgCellsTest, LinksOpenOnlyAsWebAddressesEscapedOnce)
{
    struct Case {
        const char* name;
        QString linkText;
        QString opened; // empty: nothing opens
    };
    const Case cases[] = {
        {"blanks around, an escaped blank inside", u" \thttps://a.example/x%20y?q=1&r=2 \t"_s, u"https://a.example/x%20y?q=1&r=2"_s},
        {"a plain blank inside", u"http://a.example/a b"_s, u"http://a.example/a%20b"_s},
        {"an escaped percent stays one", u"http://a.example/p%2541"_s, u"http://a.example/p%2541"_s},
        {"Chinese as UTF-8", u"http://a.example/课表"_s, u"http://a.example/%E8%AF%BE%E8%A1%A8"_s},
        {"upper-case scheme", u"HTTPS://a.example/"_s, u"https://a.example/"_s},
        {"script", u"javascript:alert(1)"_s, {}},
        {"escaped script", u"javascript%3Aalert(1)"_s, {}},
        {"a file", u"file:///etc/passwd"_s, {}},
        {"another program", u"tovanebus://tovane.campus/data?e30="_s, {}},
        {"no host", u"http:///x"_s, {}},
        {"blanks only", u" \t "_s, {}},
    };
    for (const Case& c : cases) {
        const QUrl url = AppMsgLinks::linkUrl(c.linkText);
        EXPECT_EQ(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), c.opened) << c.name;
    }
}

TEST_F(AppMsgCellsTest, APlainMessageOpensItsBusinessAddressWithTheSessionFilledIn)
{
    screen->setChain(chainZero());
    screen->messages = {plainMessage(41, u"4101"_s, u"b 7"_s)};
    struct Case {
        const char* name;
        QString bussUrl;
        QString opened; // empty: nothing opens
    };
    const Case cases[] = {
        {"every placeholder, twice",
         u"https://biz.example/m?sid={SID}&uid={UID}&id={BUSSID}&again={SID}"_s,
         u"https://biz.example/m?sid=s%201&uid=42&id=b%207&again=s%201"_s},
        {"no placeholder", u"https://biz.example/fixed"_s, u"https://biz.example/fixed"_s},
        {"a script address", u"javascript:go('{SID}')"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->app = appRecord(41, u"4101"_s, u"请假"_s);
        screen->app->bussUrl = c.bussUrl;
        testsupport::LogRecorder log;
        tapRow(0);
        stage.advance(500ms);
        if (c.opened.isEmpty()) {
            EXPECT_EQ(navigation->viewControllers().size(), 1);
        } else {
            ASSERT_TRUE(stage.advanceUntil([&] { return navigation->viewControllers().size() == 2; }));
            auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
            ASSERT_TRUE(browser);
            EXPECT_EQ(browser->url().toString(QUrl::FullyEncoded), c.opened);
            navigation->popViewControllerAnimated(false);
            stage.advance(500ms);
        }
        EXPECT_FALSE(log.contains(u"s%201"_s) || log.contains(u"s 1"_s)) << "the session is never logged";
    }

    // An absent business id counts as empty.
    screen->messages = {appMessage(41, u"4101"_s, u"not json"_s, MessageContentAppMsg::parserMessageWithContent(u"x"_s))};
    screen->app->bussUrl = u"https://biz.example/m?id={BUSSID}&uid={UID}"_s;
    tapRow(0);
    ASSERT_TRUE(stage.advanceUntil([&] { return navigation->viewControllers().size() == 2; }));
    EXPECT_EQ(dynamic_cast<ZqWebViewController*>(navigation->topViewController())->url().toString(QUrl::FullyEncoded),
              u"https://biz.example/m?id=&uid=42"_s);
}

TEST_F(AppMsgCellsTest, APlainMessageWithoutAPageOpensTheSeparateProgramOrNothing)
{
    screen->setChain(chainZero());
    screen->messages = {plainMessage(34, u"3401"_s, u""_s)};

    // No record, or a web record without a business address: nothing.
    for (AppInfoPtr app : {AppInfoPtr(), appRecord(34, u"3401"_s, u"校车"_s)}) {
        screen->app = app;
        tapRow(0);
        stage.advance(500ms);
        EXPECT_EQ(navigation->viewControllers().size(), 1);
        EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
        EXPECT_TRUE(stage.opener->opened().isEmpty());
    }

    // A separate program that is missing is offered; cancelling does nothing.
    screen->app = separateRecord();
    tapRow(0);
    UIAlertView* alert = stage.waitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), u"您还没有安装“校车”，是否现在下载？"_s);
    uikittest::pressAlertButton(alert, platform::localizedString(u"Common_msg_Cancel"_s));
    ASSERT_TRUE(stage.advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    EXPECT_TRUE(stage.opener->opened().isEmpty());

    // An installed one gets the session handed over.
    stage.opener->install(u"tovanebus"_s);
    tapRow(0);
    ASSERT_EQ(stage.opener->opened().size(), 1);
    EXPECT_EQ(decodedCardHandOver(stage.opener->opened().first()).value(u"sid"_s), u"s 1"_s);
}

TEST_F(AppMsgCellsTest, TheGenericLinksServeTheirKindsAndPassEveryOtherMessageOn)
{
    auto end = std::make_unique<RecordingLink>();
    RecordingLink* recorded = end.get();
    screen->setChain(chainZero(std::move(end)));
    screen->app = appRecord(60, u"6001"_s, u"校园卡片"_s);
    screen->app->bussUrl = u"https://biz.example/{BUSSID}"_s;

    auto other = appMessage(60, u"6001"_s, u"other"_s, std::make_shared<MessageContent>());
    const ChatMsgPtr card = cardMessage(60, u"6001"_s, u"一卡通消费提醒"_s, u"您在第二食堂消费 12.50 元"_s);
    EXPECT_EQ(screen->chain()->cellHeightForMessage(card), AppCardMsgCellHandler::kCardRowHeight);
    EXPECT_EQ(screen->chain()->cellHeightForMessage(other), 77);
    std::unique_ptr<UITableViewCell> passed(screen->chain()->cellRowForMessage(other, screen->tableView()));
    EXPECT_EQ(passed->reuseIdentifier(), u"recorded"_s);
    screen->chain()->didSelectRow(other);
    EXPECT_EQ(recorded->calls, (QStringList{u"height other"_s, u"cell other"_s, u"select other"_s}));

    // Past the chain's end: no height, no cell, a tap does nothing.
    screen->setChain(chainZero());
    EXPECT_EQ(screen->chain()->cellHeightForMessage(other), 0);
    EXPECT_EQ(screen->chain()->cellRowForMessage(other, screen->tableView()), nullptr);
    screen->chain()->didSelectRow(other);
    stage.advance(500ms);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(AppMsgCellsTest, ACardRowShowsTitleSummaryAndIconInItsLayout)
{
    screen->setChain(chainZero());
    screen->messages = {cardMessage(60, u"6001"_s, u"一卡通消费提醒"_s,
                                    u"您在第二食堂消费 12.50 元，余额 87.30 元。如有疑问请联系卡务中心，电话 0571-88888888。"_s),
                        cardMessage(61, u"6101"_s, u"教务通知"_s, u"期末考试安排已发布"_s)};
    screen->tableView()->reloadData();
    screen->tableView()->layoutIfNeeded();
    auto* cell = dynamic_cast<AppCardMsgCell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), AppCardMsgCell::kReuseIdentifier);
    EXPECT_EQ(cell->frame().height(), 120);
    EXPECT_EQ(cell->titleLabel()->text(), u"一卡通消费提醒"_s);
    EXPECT_EQ(cell->contentLabel()->numberOfLines(), 3);
    EXPECT_EQ(cell->appContentView()->frame(), QRectF(10, 5, 300, 110));
    EXPECT_EQ(cell->backgroundImageView()->frame(), QRectF(0, 0, 300, 110));
    EXPECT_EQ(cell->titleLabel()->frame(), QRectF(12, 10, 206, 30));
    EXPECT_EQ(cell->contentLabel()->frame(), QRectF(82, 40, 206, 55));
    EXPECT_EQ(cell->iconImageView()->frame(), QRectF(12, 40, 55, 55));
    EXPECT_EQ(cell->titleLabel()->superview(), cell->backgroundImageView());
    EXPECT_FALSE(cell->iconImageView()->image().isNull()) << "the placeholder until the icon comes";
    auto* second = dynamic_cast<AppCardMsgCell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->contentLabel()->text(), u"期末考试安排已发布"_s);
    stage.advance(300ms);
    uikittest::saveGalleryImage(u"app_center_card_rows.png"_s);
}

// A card's tap looks its application up in the store, else on the stand-in platform.
class AppCardTapTest : public AppScreenEnvironment {
protected:
    void SetUp() override
    {
        AppScreenEnvironment::SetUp();
        screen = ZqBaseViewController::create<MsgHostScreen>();
        screen->setChain(chainZero());
        navigation = stage->show(new UIViewController());
        navigation->pushViewController(screen, false);
        stage->advance(500ms);
    }
    void TearDown() override
    {
        screen = nullptr;
        AppScreenEnvironment::TearDown();
    }
    void tapCard(quint32 appId, const QString& code)
    {
        screen->messages = {cardMessage(appId, code, u"卡片"_s, u"摘要"_s)};
        screen->tableView()->reloadData();
        screen->tableView()->layoutIfNeeded();
        UITableViewCell* cell = screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        ASSERT_TRUE(cell);
        uikittest::tapView(cell);
    }

    MsgHostScreen* screen = nullptr; // owned by the navigation controller
};

TEST_F(AppCardTapTest, ACardOfAnApplicationNobodyKnowsDoesNothing)
{
    testsupport::LogRecorder log;
    tapCard(7777, u"7701"_s);
    // The look-up asks the platform, which answers without the application.
    ASSERT_TRUE(stage->advanceUntil([&] { return log.contains(u"no record of the card's application 7777/7701"_s); }));
    stage->advance(1s);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_TRUE(stage->opener->opened().isEmpty());
    EXPECT_TRUE(screen->childViewControllers().isEmpty());
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(AppCardTapTest, ACardOfASeparateProgramOpensItOrOffersItsDownload)
{
    ASSERT_TRUE(AppDao::instance().saveAppInfo(*separateRecord()));
    tapCard(34, u"3401"_s);
    UIAlertView* alert = stage->waitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), platform::localizedString(u"Common_msg_Title"_s));
    EXPECT_EQ(alert->message(), u"您还没有安装“校车”，是否现在下载？"_s);
    uikittest::saveGalleryImage(u"app_center_card_download_offer.png"_s);
    uikittest::pressAlertButton(alert, platform::localizedString(u"Common_msg_Cancel"_s));
    ASSERT_TRUE(stage->advanceUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    stage->advance(1s);
    EXPECT_TRUE(stage->opener->opened().isEmpty()) << "cancelling downloads nothing";

    // Installed: the full hand-over with the record's function, no question asked.
    stage->opener->install(u"tovanebus"_s);
    tapCard(34, u"3401"_s);
    ASSERT_TRUE(stage->advanceUntil([&] { return !stage->opener->opened().isEmpty(); }));
    const QUrl opened = stage->opener->opened().first();
    EXPECT_EQ(opened.scheme(), u"tovanebus"_s);
    const QVariantMap handOver = decodedCardHandOver(opened);
    EXPECT_EQ(handOver.value(u"funcname"_s), u"card"_s);
    EXPECT_EQ(handOver.value(u"sid"_s), CurUserInfo::instance().strSid());
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
}

TEST_F(AppCardTapTest, ACardOfAWebApplicationLaysItsPageOverTheListUnderTheHeader)
{
    auto web = appRecord(62, u"6201"_s, u"成绩"_s);
    web->url = u"https://127.0.0.1:9/webapp/62"_s;
    web->bussUrl = u"https://127.0.0.1:9/webapp/62/item?sid={SID}&amp;uid={UID}"_s;
    ASSERT_TRUE(AppDao::instance().saveAppInfo(*web));
    auto script = appRecord(63, u"6301"_s, u"脚本"_s);
    script->url = u"https://127.0.0.1:9/webapp/63"_s;
    script->bussUrl = u"javascript:alert('{SID}')"_s;
    ASSERT_TRUE(AppDao::instance().saveAppInfo(*script));

    testsupport::LogRecorder log;
    tapCard(63, u"6301"_s);
    stage->advance(1s);
    EXPECT_TRUE(screen->childViewControllers().isEmpty()) << "only web addresses open";

    tapCard(62, u"6201"_s);
    ASSERT_TRUE(stage->advanceUntil([&] { return !screen->childViewControllers().isEmpty(); }));
    auto* browser = dynamic_cast<ZqWebViewController*>(screen->childViewControllers().first());
    ASSERT_TRUE(browser);
    const QString sid = CurUserInfo::instance().strSid();
    EXPECT_EQ(browser->url(), QUrl(u"https://127.0.0.1:9/webapp/62/item?sid=%1&uid=%2"_s.arg(sid).arg(CurUserInfo::instance().getCurUid())));
    EXPECT_EQ(browser->view()->superview(), screen->view());
    const double headerBottom = screen->navigationHeader()->headerView()->frame().bottom();
    EXPECT_EQ(browser->view()->frame(), QRectF(0, headerBottom, 320, screen->view()->bounds().height() - headerBottom));
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "laid over, not pushed";
    EXPECT_FALSE(log.contains(sid)) << "the filled address is never logged";

    // The header's back button still leaves the screen.
    uikittest::tapView(screen->navigationHeader()->leftButton());
    EXPECT_TRUE(stage->advanceUntil([&] { return navigation->viewControllers().size() == 1; }));
}

} // namespace
