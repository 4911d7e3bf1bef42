// The report screen against a recording server: what each kind sends, the reasons and the free
// text's placeholder, the header of each kind with a nickname that carries markup, the keyboard
// moving the form, the success toast that closes the screen and the failure that keeps it, and a
// gallery of a topic's and an account's report.
#include "WeiboCardSupport.h"
#include "WeiboStoreServerTest.h"

#include "weibo/controller/ReportViewController.h"

#include "richtext/html/LDTextView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace weibo_cards;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

YbQXEntpWeiboV2ReplyPtr reportedComment()
{
    // The comment's own `uid` names its author, whatever its user record says.
    return YbQXEntpWeiboV2Reply::initWithDictionary(
        QVariantMap{{u"rid"_s, 505},
                    {u"content"_s, u"说得好"_s},
                    {u"uid"_s, 8},
                    {u"user"_s, QVariantMap{{u"uid"_s, 0}, {u"nickname"_s, u"王芳"_s}}}});
}

// What a report request carried: its kind, id and the decoded reason and extra text.
struct SentReport {
    QString type;
    qint64 id = 0;
    QString reason;
    QString content;
};

class ReportViewControllerTest : public WeiboStoreServerTest {
protected:
    ReportViewControllerTest() : WeiboStoreServerTest(kMyUid) {}
    void SetUp() override
    {
        WeiboStoreServerTest::SetUp();
        stage = std::make_unique<WeiboCardStage>();
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        stage.reset();
        WeiboStoreServerTest::TearDown();
    }
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += std::chrono::milliseconds(16))
            stage->clock->advance(std::chrono::milliseconds(16));
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition);
    }
    void show(ReportViewController* report)
    {
        screen = report;
        navigation->pushViewController(report, false);
        advance(std::chrono::milliseconds(100));
        ASSERT_TRUE(screen->tableView());
        screen->tableView()->layoutIfNeeded();
        ASSERT_TRUE(screen->txtMessage());
    }
    QList<HttpRequest> reportRequests() const
    {
        QList<HttpRequest> found;
        for (const HttpRequest& request : recorder.requests())
            if (request.target().endsWith("report_api/report"))
                found << request;
        return found;
    }
    // Taps "提交" and waits for the request.
    SentReport submit()
    {
        const qsizetype before = reportRequests().size();
        uikittest::tapView(screen->submitButton());
        EXPECT_TRUE(advanceUntil([&] { return reportRequests().size() > before; }));
        const QList<HttpRequest> requests = reportRequests();
        if (requests.size() <= before)
            return {};
        const QJsonObject body = requests.last().jsonBody().object();
        return {body.value(u"type"_s).toString(), body.value(u"id"_s).toInteger(),
                QUrl::fromPercentEncoding(body.value(u"reason"_s).toString().toUtf8()),
                QUrl::fromPercentEncoding(body.value(u"content"_s).toString().toUtf8())};
    }
    UITableViewCell* row(int index) const
    {
        return screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0));
    }

    std::unique_ptr<WeiboCardStage> stage;
    UINavigationController* navigation = nullptr; // owned by the window
    ReportViewController* screen = nullptr;       // owned by the navigation controller
};

TEST_F(ReportViewControllerTest, EachKindSendsItsTypeAndIdWithTheFirstReasonAndNoExtraText)
{
    struct Case {
        const char* name;
        std::function<ReportViewController*()> make;
        SentReport expected;
        qreal headerHeight;
    };
    const std::vector<Case> cases{
        {"topic", [] { return ReportViewController::initWithWeiboTopic(topic({{u"tid"_s, 77}})); },
         {u"topic"_s, 77, u"垃圾广告"_s, u""_s}, 120},
        {"comment", [] { return ReportViewController::initWithCommentTopic(reportedComment()); },
         {u"reply"_s, 505, u"垃圾广告"_s, u""_s}, 120},
        {"account", [] { return ReportViewController::initWithUserName(u"李娜"_s, 100002); },
         {u"user"_s, 100002, u"帐号非本人"_s, u""_s}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.make());
        EXPECT_EQ(screen->selIndex(), 0);
        EXPECT_EQ(screen->tableView()->rectForHeaderInSection(0).height(), c.headerHeight);
        EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 30);
        EXPECT_EQ(screen->txtMessage()->text(), u"补充信息"_s);
        const SentReport sent = submit();
        EXPECT_EQ(sent.type, c.expected.type);
        EXPECT_EQ(sent.id, c.expected.id);
        EXPECT_EQ(sent.reason, c.expected.reason);
        EXPECT_EQ(sent.content, c.expected.content);
        ASSERT_TRUE(advanceUntil([&] { return navigation->viewControllers().size() == 1; }));
    }
}

TEST_F(ReportViewControllerTest, ReasonsAreTheKindsOwnWithOtherLast)
{
    const QStringList account{u"帐号非本人"_s, u"发布淫秽色情"_s, u"人身攻击"_s, u"发布虚假内容／敏感信息"_s, u"其他"_s};
    const QStringList post{u"垃圾广告"_s, u"淫秽色情"_s, u"人身攻击"_s, u"虚假内容／敏感信息"_s, u"其他"_s};
    const QList<int> accountCodes{21, 22, 23, 24, 20};
    const QList<int> postCodes{31, 32, 33, 34, 30};
    for (const qint64 type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        QStringList texts;
        QList<int> codes;
        for (const auto& [code, text] : ReportViewController::reasonsOfType(type)) {
            codes << code;
            texts << text;
        }
        EXPECT_EQ(texts, type == 2 ? account : post);
        EXPECT_EQ(codes, type == 2 ? accountCodes : postCodes);
    }
}

TEST_F(ReportViewControllerTest, ATappedReasonIsMarkedAndSentAndTappingItAgainChangesNothing)
{
    show(ReportViewController::initWithWeiboTopic(topic()));
    const UIImage selected = UIImage::imageNamed(u"optionButton_selected.png"_s);
    const UIImage unselected = UIImage::imageNamed(u"optionButton.png"_s);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(row(i)->imageView()->image().isSameImage(i == 0 ? selected : unselected)) << i;

    uikittest::tapView(row(2));
    uikittest::tapView(row(2));
    EXPECT_EQ(screen->selIndex(), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(row(i)->imageView()->image().isSameImage(i == 2 ? selected : unselected)) << i;
    EXPECT_EQ(submit().reason, u"人身攻击"_s);
}

TEST_F(ReportViewControllerTest, TheFreeTextIsSentAsTypedUnlessItIsThePlaceholder)
{
    struct Case {
        const char* name;
        QString typed;
        QString sent;
    };
    const std::vector<Case> cases{
        {"a text", u"多次发广告"_s, u"多次发广告"_s},
        {"blanks", u"   "_s, u"   "_s},
        {"the placeholder itself", u"补充信息"_s, u""_s},
    };
    recorder.route("POST", u"/report_api/report"_s,
                   [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"msg"_s, u"稍后再试"_s}}, 500); });
    show(ReportViewController::initWithWeiboTopic(topic()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uikittest::tapView(screen->txtMessage());
        EXPECT_TRUE(screen->txtMessage()->isEditing());
        EXPECT_EQ(screen->txtMessage()->text(), u""_s) << "the placeholder leaves as editing begins";
        uikittest::typeInto(screen->txtMessage(), c.typed);
        EXPECT_EQ(submit().content, c.sent);
        // Refused: the form stays as it was, ready for the next try.
        EXPECT_EQ(navigation->topViewController(), screen);
        screen->view()->endEditing(true);
        screen->txtMessage()->setText(u"补充信息"_s);
    }
}

TEST_F(ReportViewControllerTest, ThePlaceholderComesBackGreyWhenEditingEndsEmptyAndADragEndsEditing)
{
    show(ReportViewController::initWithWeiboTopic(topic()));
    UITextView* field = screen->txtMessage();
    EXPECT_EQ(field->textColor(), QColor(Qt::gray));
    uikittest::tapView(field);
    EXPECT_EQ(field->text(), u""_s);
    EXPECT_EQ(field->textColor(), QColor(Qt::black));
    screen->scrollViewWillBeginDragging(screen->tableView());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->text(), u"补充信息"_s);
    EXPECT_EQ(field->textColor(), QColor(Qt::gray));
}

TEST_F(ReportViewControllerTest, HeadersNameTheReportedPartyAndShowMarkupInNamesAsText)
{
    const QVariantMap marked{{u"uid"_s, 7}, {u"nickname"_s, u"<b>&x"_s}};
    struct Case {
        const char* name;
        std::function<ReportViewController*()> make;
        QString title;
        QString quote;
    };
    const std::vector<Case> cases{
        {"topic",
         [&] { return ReportViewController::initWithWeiboTopic(topic({{u"user"_s, marked}, {u"content"_s, u"a \"<i>\""_s}})); },
         u"举报<a>@&lt;b&gt;&amp;x(7)</a>的微博:"_s, u"<a>@&lt;b&gt;&amp;x(7)</a>: a &quot;&lt;i&gt;&quot;"_s},
        {"comment", [] { return ReportViewController::initWithCommentTopic(reportedComment()); },
         u"举报<a>@王芳(8)</a>的评论:"_s, u"<a>@王芳(8)</a>: 说得好"_s},
        {"account", [] { return ReportViewController::initWithUserName(u"<b>&x"_s, 100002); },
         u"举报用户<a>@&lt;b&gt;&amp;x(100002)</a>:"_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.make());
        EXPECT_EQ(screen->titleHTML(), c.title);
        EXPECT_EQ(screen->quoteHTML(), c.quote);
        UIView* header = screen->tableView()->headerViewForSection(0);
        ASSERT_TRUE(header);
        const QList<LDTextView*> texts = uikittest::subviewsOfType<LDTextView>(header);
        ASSERT_EQ(texts.size(), c.quote.isEmpty() ? 1 : 2);
        EXPECT_EQ(texts.first()->frame(), QRectF(10, 20, 300, 20));
        if (texts.size() == 2) {
            // The quote wraps inside its box, 10 in from each side, the box 15 taller than it at
            // each end (65 at least) and the header as tall as title and box.
            const LDTextFrame* quote = texts.last()->textFrame();
            const QRectF box = texts.last()->superview()->frame();
            EXPECT_EQ(texts.last()->frame(), QRectF(10, 15, 280, quote->height()));
            EXPECT_EQ(box, QRectF(10, 55, 300, std::max(65.0, quote->height() + 30)));
            EXPECT_EQ(screen->tableView()->rectForHeaderInSection(0).height(), box.bottom());
        }
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(ReportViewControllerTest, TheKeyboardMovesTheFormByItsRise)
{
    show(ReportViewController::initWithWeiboTopic(topic()));
    const QRectF rest = screen->tableView()->frame();
    auto post = [](const QRectF& begin, const QRectF& end) {
        platform::NotificationCenter::defaultCenter().post(
            UIKeyboardWillChangeFrameNotification, {},
            QVariantMap{{UIKeyboardFrameBeginUserInfoKey, begin},
                        {UIKeyboardFrameEndUserInfoKey, end},
                        {UIKeyboardAnimationDurationUserInfoKey, 0.25}});
    };
    const QRectF hidden(0, 568, 320, 216);
    const QRectF shown(0, 352, 320, 216);
    post(hidden, shown);
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(screen->tableView()->frame(), rest.translated(0, -216));
    post(shown, hidden);
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(screen->tableView()->frame(), rest);
}

TEST_F(ReportViewControllerTest, SuccessSaysSoAndClosesAFailureShowsItsTextAndKeepsTheForm)
{
    int status = 500;
    recorder.route("POST", u"/report_api/report"_s, [&status](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"msg"_s, u"举报太频繁"_s}}, status);
    });
    show(ReportViewController::initWithUserName(u"李娜"_s, 100002));
    uikittest::tapView(row(3));
    submit();
    ASSERT_TRUE(advanceUntil([&] { return stage->shownNoticeTexts().contains(u"举报太频繁"_s); }));
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->selIndex(), 3);

    status = 200;
    EXPECT_EQ(submit().reason, u"发布虚假内容／敏感信息"_s) << "the same report again";
    ASSERT_TRUE(advanceUntil([&] { return stage->shownNoticeTexts().contains(u"举报成功"_s); }));
    ASSERT_TRUE(advanceUntil([&] { return navigation->viewControllers().size() == 1; }));
}

TEST_F(ReportViewControllerTest, GalleryOfReports)
{
    show(ReportViewController::initWithWeiboTopic(
        topic({{u"content"_s, u"今天食堂的新菜不错"_s}, {u"user"_s, QVariantMap{{u"uid"_s, 7}, {u"nickname"_s, u"李娜"_s}}}})));
    uikittest::tapView(row(1));
    stage->window->repaint();
    uikittest::saveGalleryImage(u"weibo_report_topic.png"_s);
    navigation->popViewControllerAnimated(false);

    show(ReportViewController::initWithUserName(u"王芳"_s, 100002));
    uikittest::tapView(screen->txtMessage());
    uikittest::typeInto(screen->txtMessage(), u"冒充他人"_s);
    stage->window->repaint();
    uikittest::saveGalleryImage(u"weibo_report_account.png"_s);
}

} // namespace
