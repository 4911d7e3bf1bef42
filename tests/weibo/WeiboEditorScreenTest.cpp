// The microblog editor screen against a recording server: each state's title, placeholder and
// limit, the counter, the send button and the draft decision, the default texts, the results of
// a forward, comment and reply, no network, leaving with or without a draft, a draft reopened
// with its mentions and pictures, the shared-picture editor, the layout over the keyboard, and a
// gallery of the states.
#include "WeiboCardSupport.h"
#include "WeiboStoreServerTest.h"

#include "weibo/controller/editor/WeiboEditorViewController.h"
#include "weibo/db/WeiboDao.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboDraftManager.h"
#include "weibo/service/WeiboSendManager.h"
#include "weibo/service/WeiboSourceInterface.h"
#include "weibo/view/PickMultiPicView.h"

#include "ui_framework/view/PlaceholderTextView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/Services.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include "testsupport/FakeReachability.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

using State = WeiboEditorViewController::EditorState;

constexpr qint64 kRepliedCommentId = 77;

QString editorText(const QString& key)
{
    return platform::localizedString(key);
}

YbQXEntpWeiboV2ReplyPtr repliedComment()
{
    return YbQXEntpWeiboV2Reply::initWithDictionary(QVariantMap{
        {u"rid"_s, kRepliedCommentId}, {u"to_tid"_s, 11}, {u"content"_s, u"写得好"_s}, {u"uid"_s, 9},
        {u"user"_s, QVariantMap{{u"uid"_s, 9}, {u"nickname"_s, u"王芳"_s}}}});
}

UIImage editorPicture(Qt::GlobalColor colour)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(colour);
    return UIImage(image);
}

// A text of `units` weighted units: wide characters only.
QString textOfWideUnits(int units)
{
    return QString(units, QChar(0x4e2d));
}

class WeiboEditorScreenTest : public WeiboStoreServerTest {
protected:
    WeiboEditorScreenTest() : WeiboStoreServerTest(weibo_cards::kMyUid) {}
    void SetUp() override
    {
        WeiboStoreServerTest::SetUp();
        stage = std::make_unique<WeiboCardStage>();
        platform::Services::setReachability(reachability);
        recorder.setFallback([this](const HttpRequest& request) { return answer(request); });
        std::optional<bool> empty;
        drafts.isWeiboDraftEmptyComplete([&](bool answer) { empty = answer; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return empty.has_value(); }));
        reloadWeiboToken = platform::NotificationCenter::defaultCenter().addObserver(
            WeiboSourceInterface::kReloadWeiboNotification, [this](const platform::Notification&) { ++reloadWeibo; });
        reloadHeadToken = platform::NotificationCenter::defaultCenter().addObserver(
            WeiboSendManager::kReloadHeadNotification, [this](const platform::Notification&) { ++reloadHead; });
    }
    void TearDown() override
    {
        stage->window->setRootViewController(nullptr);
        QCoreApplication::processEvents();
        drafts.waitForStoreWrites();
        drafts.clearAllWeiboDraft();
        WeiboScreens::shared().uninstallAll();
        stage.reset();
        platform::Services::setReachability(nullptr);
        WeiboStoreServerTest::TearDown();
    }

    HttpResponse answer(const HttpRequest& request)
    {
        if (failWith)
            return HttpResponse::json(QJsonObject{{u"msg"_s, *failWith}}, 500);
        if (request.path().endsWith(u"/upload_api/image"_s))
            return HttpResponse::json(QJsonObject{{u"image_id"_s, u"img%1"_s.arg(++uploads)}});
        if (request.path().contains(u"reply_api"_s))
            return HttpResponse::json(QJsonObject{{u"rid"_s, 900}, {u"content"_s, u"ok"_s}, {u"uid"_s, qint64(weibo_cards::kMyUid)}});
        return HttpResponse::json(QJsonObject::fromVariantMap(weibo_cards::topicDictionary({{u"tid"_s, 500}})));
    }

    // The editor pushed over a plain screen, without animation, laid out.
    WeiboEditorViewController* open(WeiboEditorViewController* editor)
    {
        below = ZqBaseViewController::create<ZqBaseViewController>();
        navigation = new UINavigationController(below);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
        navigation->pushViewController(editor, false);
        settle();
        return editor;
    }
    WeiboEditorViewController* openState(qint32 state, const YbQXEntpWeiboV2TopicPtr& root = weibo_cards::topic())
    {
        return open(WeiboEditorViewController::initWithEditorState(
            state, state == State::NewWeibo ? nullptr : root, state == State::Reply ? repliedComment() : nullptr, nullptr));
    }
    void settle()
    {
        for (int step = 0; step < 40; ++step)
            stage->clock->advance(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
    }
    // The text as the panel reports it after a change.
    static void enter(WeiboEditorViewController* editor, const QString& text)
    {
        editor->inputAreaView()->setText(text);
        editor->refleshCountLabelAndbeBothButton(editor->inputAreaView());
    }
    bool isShown(WeiboEditorViewController* editor) const
    {
        return navigation->topViewController() == editor;
    }
    bool waitUntilClosed(const QPointer<WeiboEditorViewController>& editor)
    {
        return testsupport::waitUntil([&] {
            stage->clock->advance(std::chrono::milliseconds(16));
            return !editor || navigation->topViewController() == below;
        });
    }
    QList<HttpRequest> requestsEndingWith(const QString& path) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest& request : recorder.requests()) {
            if (request.path().endsWith(path))
                found << request;
        }
        return found;
    }
    static QString sentContent(const HttpRequest& request)
    {
        return QUrl::fromPercentEncoding(request.jsonBody().object().value(u"content"_s).toString().toUtf8());
    }
    QList<DraftObjectPtr> storedDrafts()
    {
        drafts.waitForStoreWrites();
        return WeiboDao::getAllDraftWithUid(weibo_cards::kMyUid).value_or(QList<DraftObjectPtr>());
    }
    static UIActionSheet* shownSheet()
    {
        const QList<UIActionSheet*> sheets = uikittest::shownSheets();
        return sheets.isEmpty() ? nullptr : sheets.first();
    }

    std::unique_ptr<WeiboCardStage> stage;
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    WeiboDraftManager& drafts = WeiboDraftManager::shareInstance();
    ZqBaseViewController* below = nullptr;         // owned by the navigation
    UINavigationController* navigation = nullptr;  // owned by the window
    std::optional<QString> failWith;
    int uploads = 0;
    int reloadWeibo = 0;
    int reloadHead = 0;
    platform::ObserverToken reloadWeiboToken;
    platform::ObserverToken reloadHeadToken;
};

TEST_F(WeiboEditorScreenTest, EachStateHasItsTitlePlaceholderAndLimitAndTheOpenersTellTheLists)
{
    struct Row {
        qint32 state;
        QString title;
        QString placeholder;
        qint32 limit;
    };
    const Row rows[] = {
        {State::NewWeibo, u"发微博"_s, editorText(u"YbQXWeiboEditorViewController_define_kCreateTipString"_s), 2000},
        {State::Forward, u"转发"_s, editorText(u"YbQXWeiboEditorViewController_define_kCommentTipString"_s), 140},
        {State::Comment, u"评论"_s, editorText(u"YbQXWeiboEditorViewController_define_kCommentTipString"_s), 140},
        {State::Reply, u"回复"_s, u"回复王芳:"_s, 140},
        {9, QString(), editorText(u"YbQXWeiboEditorViewController_define_kCommentTipString"_s), 140},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        const int reloadsBefore = reloadWeibo;
        WeiboEditorViewController* editor = openState(row.state);
        EXPECT_EQ(reloadWeibo, reloadsBefore + 1) << "ReloadWeibo once";
        EXPECT_EQ(editor->currentControllerState(), row.state);
        EXPECT_EQ(editor->limitCharaterCount(), row.limit);
        const UILabel* title = editor->navigationHeader()->centerTitleLabel();
        EXPECT_EQ(title ? title->text() : QString(), row.title);
        EXPECT_EQ(editor->inputAreaView()->placeholder(), row.placeholder);
        EXPECT_EQ(editor->weiboEditorComponent()->countLabel()->text(), QString::number(row.limit));
        EXPECT_EQ(editor->inputAreaView()->textColor(), QColor(96, 90, 67));
        EXPECT_TRUE(editor->inputAreaView()->isFirstResponder()) << "the keyboard opens on arrival";
        if (row.state <= State::Reply)
            uikittest::saveGalleryImage(u"weibo_editor_state_%1.png"_s.arg(row.state));
    }
}

TEST_F(WeiboEditorScreenTest, TheLimitIsTheStatesWeightedLengthAndTheCounterTurnsRedBelowZero)
{
    struct Row {
        qint32 state;
        int units;
        bool refused;
    };
    const Row rows[] = {{State::NewWeibo, 2000, false}, {State::NewWeibo, 2001, true},
                        {State::Forward, 140, false}, {State::Forward, 141, true}, {State::Reply, 141, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " " << row.units);
        QPointer<WeiboEditorViewController> editor = openState(row.state);
        enter(editor, textOfWideUnits(row.units));
        UILabel* count = editor->weiboEditorComponent()->countLabel();
        const int remaining = editor->limitCharaterCount() - row.units;
        EXPECT_EQ(count->text(), QString::number(remaining));
        EXPECT_EQ(count->textColor(), remaining < 0 ? QColor(Qt::red) : QColor(Qt::gray));
        const qsizetype requestsBefore = recorder.requests().size();
        uikittest::tapView(editor->navigationHeader()->rightButton());
        settle();
        if (row.refused) {
            const QList<UIAlertView*> alerts = uikittest::shownAlerts();
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts.first()->message(), u"消息文字不可以超过%1个字."_s.arg(editor->limitCharaterCount()));
            uikittest::pressAlertButton(alerts.first(), u"确定"_s);
            settle();
            EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
            EXPECT_TRUE(isShown(editor));
            EXPECT_EQ(recorder.requests().size(), requestsBefore) << "nothing sent";
        } else {
            for (UIAlertView* alert : uikittest::shownAlerts())
                ADD_FAILURE() << alert->title().toStdString() << ": " << alert->message().toStdString();
            ASSERT_TRUE(waitUntilClosed(editor)) << "sent and closed";
        }
    }
}

TEST_F(WeiboEditorScreenTest, TheSendButtonAndTheDraftFollowTextAndPicturesPerState)
{
    struct Row {
        qint32 state;
        QString text;
        bool withPicture;
        bool enabled;
        bool needsDraft;
    };
    const Row rows[] = {
        {State::NewWeibo, QString(), false, false, false},
        {State::NewWeibo, u" \n  "_s, false, false, false},
        {State::NewWeibo, u"你好"_s, false, true, true},
        {State::NewWeibo, QString(), true, true, true},
        // Over the limit the button stays enabled: the send is refused with an alert.
        {State::NewWeibo, textOfWideUnits(2001), false, true, true},
        // A forward may always go (with its default text) and never offers a draft.
        {State::Forward, QString(), false, true, false},
        {State::Forward, u"转"_s, false, true, false},
        {State::Comment, QString(), false, false, false},
        {State::Comment, u"好"_s, false, true, true},
        {State::Reply, u"\n"_s, false, false, false},
        {State::Reply, u"谢谢"_s, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " \"" << row.text.toStdString() << "\"");
        WeiboEditorViewController* editor = row.withPicture
            ? open(WeiboEditorViewController::initWithShareImage(editorPicture(Qt::red), editorPicture(Qt::red)))
            : openState(row.state);
        enter(editor, row.text);
        EXPECT_EQ(editor->navigationHeader()->rightButton()->isEnabled(), row.enabled);
        EXPECT_EQ(editor->weiboEditorComponent()->smileyView()->sendButton()->isEnabled(), row.enabled);
        EXPECT_EQ(editor->isNeedDrafts(), row.needsDraft);
    }
}

TEST_F(WeiboEditorScreenTest, NothingTypedSendsTheDefaultTexts)
{
    // An empty forward says it forwards; the smiley board's send key sends as the button does.
    QPointer<WeiboEditorViewController> forward = openState(State::Forward);
    forward->weiboEditorComponent()->smileyViewOnSendMsg();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsEndingWith(u"/topic_api/repost"_s).isEmpty(); }));
    EXPECT_EQ(sentContent(requestsEndingWith(u"/topic_api/repost"_s).first()),
              editorText(u"YbQXWeiboEditorViewController_sendMsgStr_ForwardWeibo"_s));
    ASSERT_TRUE(waitUntilClosed(forward));

    // A new microblog of a picture only says it shares a picture.
    QPointer<WeiboEditorViewController> shared =
        open(WeiboEditorViewController::initWithShareImage(editorPicture(Qt::blue), editorPicture(Qt::blue)));
    enter(shared, u"  "_s);
    uikittest::tapView(shared->navigationHeader()->rightButton());
    ASSERT_TRUE(waitUntilClosed(shared)) << "a new microblog closes at once";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsEndingWith(u"/topic_api/topic"_s).isEmpty(); }));
    EXPECT_EQ(sentContent(requestsEndingWith(u"/topic_api/topic"_s).first()),
              editorText(u"YbQXWeiboEditorViewController_sendMsgStr_ForwardPic"_s));
    EXPECT_EQ(uploads, 1);
}

TEST_F(WeiboEditorScreenTest, AForwardCommentOrReplyWaitsForTheServerAndStaysAfterAFailure)
{
    struct Row {
        qint32 state;
        QString path;
        QString succeeded;
    };
    const Row rows[] = {
        {State::Forward, u"/topic_api/repost"_s, editorText(u"YbQXWeiboEditorViewController_hub_Msg_SendSucceed"_s)},
        {State::Comment, u"/reply_api/reply/tid/11"_s, editorText(u"YbQXWeiboEditorViewController_hub_Msg_SendCommendSucceed"_s)},
        {State::Reply, u"/reply_api/comment/tid/11/rid/77"_s, editorText(u"YbQXWeiboEditorViewController_hub_Msg_SendReplySucceed"_s)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        // A refusal with the server's text, one with no text, then success.
        for (const std::optional<QString>& failure : {std::optional<QString>(u"不允许"_s), std::optional<QString>(u" "_s),
                                                       std::optional<QString>()}) {
            failWith = failure;
            QPointer<WeiboEditorViewController> editor = openState(row.state);
            enter(editor, u"说两句"_s);
            const qsizetype sentBefore = requestsEndingWith(row.path).size();
            // Tapped twice before the text is converted: the second tap finds the button off.
            uikittest::tapView(editor->navigationHeader()->rightButton());
            EXPECT_FALSE(editor->navigationHeader()->rightButton()->isEnabled());
            uikittest::tapView(editor->navigationHeader()->rightButton());
            // The mentions are converted first, then the send goes; its answer enables the button.
            ASSERT_TRUE(testsupport::waitUntil([&] {
                return requestsEndingWith(row.path).size() == sentBefore + 1 && !stage->shownNoticeTexts().isEmpty();
            }));
            EXPECT_TRUE(editor->navigationHeader()->rightButton()->isEnabled());
            if (!failure) {
                EXPECT_TRUE(stage->shownNoticeTexts().contains(row.succeeded));
                ASSERT_TRUE(waitUntilClosed(editor));
                continue;
            }
            const QString expected = failure->trimmed().isEmpty()
                ? editorText(u"YbQXWeiboEditorViewController_hub_Msg_NetError"_s) : *failure;
            EXPECT_TRUE(stage->shownNoticeTexts().contains(expected)) << stage->shownNoticeTexts().join(u'|').toStdString();
            settle();
            EXPECT_TRUE(isShown(editor));
            EXPECT_EQ(editor->inputAreaView()->text(), u"说两句"_s) << "kept for another try";
            stage->clock->advance(std::chrono::milliseconds(1100));
            QCoreApplication::processEvents();
            EXPECT_TRUE(editor->inputAreaView()->isFirstResponder()) << "the keyboard comes back";
        }
    }
}

TEST_F(WeiboEditorScreenTest, NoNetworkSendsNothingAndKeepsTheScreen)
{
    WeiboEditorViewController* editor = openState(State::Comment);
    enter(editor, u"断网了"_s);
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    const qsizetype requestsBefore = recorder.requests().size();
    uikittest::tapView(editor->navigationHeader()->rightButton());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return stage->shownNoticeTexts().contains(editorText(u"Common_msg_Network_DisConnect"_s));
    }));
    EXPECT_FALSE(editor->inputAreaView()->isFirstResponder()) << "the input was hidden for the send";
    stage->clock->advance(std::chrono::milliseconds(1100));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->inputAreaView()->isFirstResponder());
    EXPECT_TRUE(isShown(editor));
    EXPECT_EQ(recorder.requests().size(), requestsBefore);
    EXPECT_TRUE(editor->navigationHeader()->rightButton()->isEnabled());
}

TEST_F(WeiboEditorScreenTest, LeavingAsksOnlyForANewMicroblogWithTextOrPictures)
{
    struct Row {
        qint32 state;
        QString text;
        bool withPicture;
        bool asks;
        // No draft is offered, and the way back asks before the typed text goes.
        bool asksToDropTheText = false;
    };
    const Row rows[] = {
        {State::NewWeibo, u"写了一半"_s, false, true}, {State::NewWeibo, QString(), true, true},
        {State::NewWeibo, u"  "_s, false, false, true}, {State::Forward, u"转"_s, false, false, true},
        {State::Comment, u"评"_s, false, false, true},  {State::Reply, u"回"_s, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " \"" << row.text.toStdString() << "\"");
        QPointer<WeiboEditorViewController> editor = row.withPicture
            ? open(WeiboEditorViewController::initWithShareImage(editorPicture(Qt::red), editorPicture(Qt::red)))
            : openState(row.state);
        enter(editor, row.text);
        uikittest::tapView(editor->navigationHeader()->leftButton());
        settle();
        UIActionSheet* sheet = shownSheet();
        if (!row.asks) {
            EXPECT_EQ(sheet, nullptr);
            const QList<UIAlertView*> alerts = uikittest::shownAlerts();
            ASSERT_EQ(alerts.size(), row.asksToDropTheText ? 1 : 0);
            if (row.asksToDropTheText) {
                EXPECT_EQ(alerts.first()->message(), u"确定放弃已输入的内容吗？"_s);
                uikittest::pressAlertButton(alerts.first(), u"放弃"_s);
                settle();
            }
            ASSERT_TRUE(waitUntilClosed(editor));
            continue;
        }
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title(), editorText(u"YbQXWeiboEditViewController_alert_Title_SelectOperation"_s));
        EXPECT_EQ(sheet->buttonTitleAtIndex(WeiboEditorViewController::kSaveToDraftsIndex),
                  editorText(u"YbQXWeiboEditViewController_alert_Btn_SaveToDrafts"_s));
        EXPECT_EQ(sheet->destructiveButtonIndex(), WeiboEditorViewController::kNotSaveToDraftsIndex);
        EXPECT_FALSE(editor->inputAreaView()->isFirstResponder());
        if (row.withPicture)
            uikittest::saveGalleryImage(u"weibo_editor_leave_sheet.png"_s);
        // Cancel only closes the sheet, and so does the back key; the back key asks as the
        // button does; "不保存" leaves without a draft.
        uikittest::pressSheetButton(sheet, editorText(u"YbQXWeiboEditViewController_alert_Btn_Cancel"_s));
        settle();
        EXPECT_TRUE(isShown(editor));
        uikittest::pressKey(Qt::Key_Escape);
        settle();
        ASSERT_NE(shownSheet(), nullptr) << "the back key asks too";
        uikittest::pressKey(Qt::Key_Escape);
        settle();
        EXPECT_EQ(shownSheet(), nullptr);
        EXPECT_TRUE(isShown(editor)) << "a second press answers the sheet with cancel";
        uikittest::pressKey(Qt::Key_Escape);
        settle();
        ASSERT_NE(shownSheet(), nullptr);
        uikittest::pressSheetButton(shownSheet(), editorText(u"YbQXWeiboEditViewController_alert_Btn_NotSaveToDrafts"_s));
        ASSERT_TRUE(waitUntilClosed(editor));
        EXPECT_TRUE(storedDrafts().isEmpty());
    }
}

TEST_F(WeiboEditorScreenTest, ASavedDraftKeepsThePickedMentionsAndReopenedReplacesItAndSendsTheirIds)
{
    QPointer<WeiboEditorViewController> editor = openState(State::NewWeibo);
    // 王芳 is picked (the organisation knows no such name), then a line is typed after her.
    editor->weiboEditorComponent()->didSelectedAtComplete({SelectAtUser{42, u"王芳"_s}});
    uikittest::typeInto(editor->inputAreaView(), u"明天见"_s);
    EXPECT_EQ(editor->inputAreaView()->text(), u"@王芳 明天见"_s);
    uikittest::tapView(editor->navigationHeader()->leftButton());
    settle();
    ASSERT_NE(shownSheet(), nullptr);
    uikittest::pressSheetButton(shownSheet(), editorText(u"YbQXWeiboEditViewController_alert_Btn_SaveToDrafts"_s));
    ASSERT_TRUE(waitUntilClosed(editor));
    EXPECT_EQ(reloadHead, 1);
    QList<DraftObjectPtr> stored = storedDrafts();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->content, u"@王芳 明天见"_s);
    EXPECT_TRUE(stored.first()->at.contains(u"<M 42>@王芳</M>"_s)) << stored.first()->at.toStdString();

    // Reopened through the drafts list's maker: text and mentions come back; saved again, it
    // replaces itself under its own time.
    WeiboEditorViewController::installMaker();
    const DraftObjectPtr draft = drafts.arrWeiboDraft()->first();
    editor = dynamic_cast<WeiboEditorViewController*>(WeiboScreens::shared().editor(0, nullptr, nullptr, draft));
    ASSERT_TRUE(editor);
    open(editor);
    EXPECT_EQ(editor->inputAreaView()->text(), u"@王芳 明天见"_s);
    EXPECT_EQ(editor->weiboEditorComponent()->atNamesDictionary().value(u"@王芳"_s), u"<M 42>@王芳</M>"_s);
    enter(editor, editor->inputAreaView()->text() + u"!"_s);
    uikittest::tapView(editor->navigationHeader()->leftButton());
    settle();
    uikittest::pressSheetButton(shownSheet(), editorText(u"YbQXWeiboEditViewController_alert_Btn_SaveToDrafts"_s));
    ASSERT_TRUE(waitUntilClosed(editor));
    stored = storedDrafts();
    ASSERT_EQ(stored.size(), 1) << "replaced, not added";
    EXPECT_EQ(stored.first()->time, draft->time);
    EXPECT_EQ(stored.first()->content, u"@王芳 明天见!"_s);

    // Sent, the mention goes as her markup.
    editor = WeiboEditorViewController::initWithEditorState(0, nullptr, nullptr, drafts.arrWeiboDraft()->first());
    open(editor);
    uikittest::tapView(editor->navigationHeader()->rightButton());
    ASSERT_TRUE(waitUntilClosed(editor));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsEndingWith(u"/topic_api/topic"_s).isEmpty(); }));
    EXPECT_EQ(sentContent(requestsEndingWith(u"/topic_api/topic"_s).first()), u"<M 42>@王芳</M> 明天见!"_s);
}

TEST_F(WeiboEditorScreenTest, AReopenedDraftBringsItsPicturesAndClearsItsFailedEntries)
{
    drafts.addWeiboDraft(u"三维的"_s, {}, {editorPicture(Qt::green).image(), editorPicture(Qt::red).image()}, u"1700000000"_s, 1);
    drafts.waitForStoreWrites();
    const auto entry = [](quint64 postTime) {
        auto topic = weibo_cards::topic();
        topic->post_time = postTime;
        return topic;
    };
    auto& timelines = CurWeiboInfo::instance().dicAllFriendCircle;
    if (!timelines)
        timelines.emplace();
    (*timelines)[CurWeiboInfo::kPlaza] = {entry(1700000000), entry(5)};
    (*timelines)[CurWeiboInfo::kAttention] = {entry(1700000000)};
    const int reloadsBefore = reloadWeibo;

    WeiboEditorViewController* editor =
        open(WeiboEditorViewController::initWithEditorState(0, nullptr, nullptr, drafts.arrWeiboDraft()->first()));
    EXPECT_EQ(reloadWeibo, reloadsBefore + 1);
    EXPECT_EQ(timelines->value(CurWeiboInfo::kPlaza).size(), 1);
    EXPECT_EQ(timelines->value(CurWeiboInfo::kAttention).size(), 0);
    ASSERT_EQ(editor->selectedPhotos().size(), 2);
    for (const PickAssetPtr& shown : editor->selectedPhotos()) {
        EXPECT_EQ(shown->url, PickAsset::kNoAssetURL);
        EXPECT_EQ(shown->is3dPicture, 1);
        EXPECT_FALSE(shown->fullScreenImg.isNull());
    }
    EXPECT_EQ(editor->pickMultiPicVw()->arrPicImage().size(), 2) << "a 3D draft has no add tile";
    EXPECT_EQ(editor->weiboEditorComponent()->selectedPhotos().size(), 2);
}

TEST_F(WeiboEditorScreenTest, AReopenedDraftSavedAgainLeavesOnlyTheNewDraftsPictureFilesInTheFolder)
{
    drafts.addWeiboDraft(u"两张"_s, {}, {editorPicture(Qt::green).image(), editorPicture(Qt::red).image()},
                         u"1700000000"_s, 0);
    const QDir folder = QFileInfo(WeiboDraftManager::getWeiboDraftPath(u"any.jpg"_s)).dir();
    const auto picturesInFolder = [&] {
        QStringList paths;
        for (const QString& name : folder.entryList({u"*.jpg"_s}, QDir::Files, QDir::Name))
            paths << folder.filePath(name);
        return paths;
    };
    QList<DraftObjectPtr> stored = storedDrafts();
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(picturesInFolder().size(), 2);

    // Saved again twice: each save writes the pictures anew and takes the old files away.
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        QPointer<WeiboEditorViewController> editor =
            open(WeiboEditorViewController::initWithEditorState(0, nullptr, nullptr, drafts.arrWeiboDraft()->first()));
        ASSERT_EQ(editor->selectedPhotos().size(), 2);
        uikittest::tapView(editor->navigationHeader()->leftButton());
        settle();
        ASSERT_NE(shownSheet(), nullptr);
        uikittest::pressSheetButton(shownSheet(), editorText(u"YbQXWeiboEditViewController_alert_Btn_SaveToDrafts"_s));
        ASSERT_TRUE(waitUntilClosed(editor));

        stored = storedDrafts();
        ASSERT_EQ(stored.size(), 1);
        QStringList current = DraftObject::picPaths(stored.first()->pic);
        ASSERT_EQ(current.size(), 2);
        current.sort();
        EXPECT_EQ(picturesInFolder(), current) << "the old files are gone, the new ones there";
    }
}

TEST_F(WeiboEditorScreenTest, TheSharedPictureEditorStartsWithItsPictureAndLosesItThroughTheBrowser)
{
    WeiboEditorViewController::installMaker();
    const int reloadsBefore = reloadWeibo;
    auto* editor = dynamic_cast<WeiboEditorViewController*>(
        WeiboScreens::shared().sharedPictureEditor(editorPicture(Qt::red), editorPicture(Qt::blue)));
    ASSERT_TRUE(editor);
    open(editor);
    EXPECT_EQ(reloadWeibo, reloadsBefore) << "no clean-up for a shared picture";
    EXPECT_EQ(editor->currentControllerState(), State::NewWeibo);
    ASSERT_EQ(editor->selectedPhotos().size(), 1);
    EXPECT_EQ(editor->selectedPhotos().first()->url, u"sharedPhotoImagesNoAssets"_s);
    EXPECT_EQ(editor->pickMultiPicVw()->arrPicImage().size(), 2) << "the picture and the add tile";
    EXPECT_TRUE(editor->navigationHeader()->rightButton()->isEnabled());
    const double textBottom = editor->inputAreaView()->frame().bottom();
    EXPECT_DOUBLE_EQ(editor->pickMultiPicVw()->frame().top(), textBottom);
    EXPECT_DOUBLE_EQ(editor->contentScrollView()->contentSize().height(), editor->pickMultiPicVw()->frame().bottom());

    // The browser's delete of the last picture: an empty grid and, with no text, no send.
    editor->removePhotoAtIndex(0);
    EXPECT_TRUE(editor->selectedPhotos().isEmpty());
    EXPECT_DOUBLE_EQ(editor->pickMultiPicVw()->frame().height(), 0);
    EXPECT_FALSE(editor->navigationHeader()->rightButton()->isEnabled());
    EXPECT_FALSE(editor->isNeedDrafts());
}

TEST_F(WeiboEditorScreenTest, TwoPicturesWithTheCounterThenTheSmileyBoard)
{
    WeiboEditorViewController* editor =
        open(WeiboEditorViewController::initWithShareImage(editorPicture(Qt::red), editorPicture(Qt::red)));
    WeiboEditorComponent* panel = editor->weiboEditorComponent();
    QList<PickAssetPtr> two = panel->selectedPhotos();
    auto second = std::make_shared<PickAsset>(*two.first());
    second->thumbImg = second->fullScreenImg = editorPicture(Qt::darkCyan);
    two << second;
    panel->setSelectedPhoto(two);
    panel->drawSelectedPictures(true);
    uikittest::typeInto(editor->inputAreaView(), u"今天的照片[微笑]"_s);
    settle();
    EXPECT_EQ(editor->selectedPhotos().size(), 2);
    EXPECT_EQ(editor->pickMultiPicVw()->arrPicImage().size(), 3) << "two pictures and the add tile";
    EXPECT_EQ(panel->countLabel()->text(), QString::number(2000 - 8));
    uikittest::saveGalleryImage(u"weibo_editor_two_pictures.png"_s);

    uikittest::tapView(panel->toolBar()->faceButton());
    settle();
    EXPECT_TRUE(panel->smileyViewIsShow());
    EXPECT_DOUBLE_EQ(panel->bottomView()->frame().bottom(), 568);
    EXPECT_LE(editor->inputAreaView()->frame().bottom(), panel->bottomView()->frame().top());
    uikittest::saveGalleryImage(u"weibo_editor_smiley_board.png"_s);
}

TEST_F(WeiboEditorScreenTest, TheTextAndPicturesFillTheSpaceAboveThePanel)
{
    WeiboEditorViewController* editor =
        open(WeiboEditorViewController::initWithShareImage(editorPicture(Qt::red), editorPicture(Qt::blue)));
    WeiboEditorComponent* panel = editor->weiboEditorComponent();
    const double toolBar = panel->toolBar()->frame().height();
    const double scrollTop = editor->contentScrollView()->frame().top();

    // The keyboard at the bottom 216 points: the panel's tool bar sits on it.
    editor->resetSubViewsFrameWithKeyboardFrame(QRectF(0, 568 - 216, 320, 216), 0);
    settle();
    EXPECT_DOUBLE_EQ(panel->bottomView()->frame().top(), 568 - 216 - toolBar);
    const double available = 568 - 216 - toolBar - scrollTop;
    EXPECT_LE(editor->inputAreaView()->frame().height(), available) << "with pictures, the text no taller than the room";

    // Without pictures and with the panel up, the text takes all the room.
    editor->removePhotoAtIndex(0);
    panel->setPanelIsShow(true);
    editor->resetSubViewsFrameWithKeyboardFrame(QRectF(0, 568 - 216, 320, 216), 0);
    settle();
    EXPECT_DOUBLE_EQ(editor->inputAreaView()->frame().height(), available);

    // A swipe up the text's scroll view puts the keyboard away.
    editor->inputAreaView()->becomeFirstResponder();
    panel->setPanelIsShow(true);
    const QPointF start = editor->contentScrollView()->convertPointToView(QPointF(160, 150), nullptr);
    uikittest::drag(start, start - QPointF(0, 100), 5);
    settle();
    EXPECT_FALSE(editor->inputAreaView()->isFirstResponder());
    EXPECT_FALSE(panel->panelIsShow());

    // Hiding the input with the smiley board up leaves only the tool bar at the bottom.
    editor->inputAreaView()->resignFirstResponder();
    panel->setPanelIsShow(true);
    panel->setSmileyViewIsShow(true);
    editor->hideInputView();
    settle();
    EXPECT_FALSE(panel->panelIsShow());
    EXPECT_FALSE(panel->smileyViewIsShow());
    EXPECT_DOUBLE_EQ(panel->bottomView()->frame().top(), 568 - toolBar);
    // With the panel down and no pictures the text reaches the tool bar at least.
    EXPECT_GE(editor->inputAreaView()->frame().height(), 568 - toolBar - scrollTop);
}

} // namespace
