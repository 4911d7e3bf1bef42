// The flower message page against a recording item service that keeps the user's two messages,
// on the WAV-fed fake audio and the virtual clock: the reads and the flower count at start, texts
// and recorded clips saved from each block with its wire type, clips too short and long enough
// to end by themselves, failed saves left unsent and sent again, deletions and their notices, the
// keyboard's shift under the thank-you block, one clip at a time, and questions answered Cancel.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerMemoViewController.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/FlowerMessageViewController.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/event/NotificationObservers.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "FakeAudio.h"
#include "UIKitTestSupport.h"
#include "audio/VoiceTestPaths.h"
#include "audio/WavBytes.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempSandbox.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QString kGetPath = u"/itemc/getmessage"_s;
const QString kSetPath = u"/itemc/setmessage"_s;
const QString kDelPath = u"/itemc/delmessage"_s;
const QString kBusy = u"留言服务忙"_s;

class FlowerMessageViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        QDir(sandbox.root()).mkpath(u"voice"_s);
        paths = VoiceTestPaths::install(sandbox.root() + u"/voice"_s);
        serveMessages();
        for (const QString& name : {kSendFlowerNotifySetSendFlowerMessageSuccess, kSendFlowerNotifyDeleteSendFlowerMessageSuccess}) {
            observers.addObserverExt(name, [this, name](const platform::Notification& note) {
                const auto* message = std::any_cast<FlowerMessage>(&note.object);
                notices << u"%1 %2"_s.arg(name.section(u'_', 1)).arg(message ? message->messageType : -1);
            });
        }
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        observers.removeAllObservers();
        window.reset();
        VoiceFilePaths::install(nullptr);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    // The item service keeps one message per wire type; a voice is kept as a link to its AMR.
    void serveMessages()
    {
        recorder.server.route("GET", kGetPath, [this](const HttpRequest& request) {
            QMutexLocker lock(&m_mutex);
            if (m_readFailing)
                return HttpResponse::json(QJsonObject{{u"msg"_s, u"读取失败%1"_s.arg(request.query().queryItemValue(u"mtype"_s))}}, 503);
            return HttpResponse::json(m_stored.value(request.query().queryItemValue(u"mtype"_s).toInt()));
        });
        recorder.server.route("POST", kSetPath, [this](const HttpRequest& request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            QMutexLocker lock(&m_mutex);
            if (m_saveFailing)
                return HttpResponse::json(QJsonObject{{u"msg"_s, kBusy}}, 503);
            QJsonObject saved{{u"message"_s, body.value(u"message"_s).toString()}};
            if (body.contains(u"voicedata"_s))
                saved = QJsonObject{{u"voiceurl"_s, u"%1/voice/%2.amr"_s.arg(recorder.server.baseUrl().toString(QUrl::StripTrailingSlash)).arg(++m_voices)}};
            m_stored.insert(body.value(u"mtype"_s).toInt(), saved);
            return HttpResponse::json(saved);
        });
        recorder.server.route("GET", kDelPath, [this](const HttpRequest& request) {
            QMutexLocker lock(&m_mutex);
            m_stored.remove(request.query().queryItemValue(u"mtype"_s).toInt());
            return HttpResponse::json(QJsonObject{{u"msg"_s, u"已删除"_s}});
        });
        recorder.server.route("GET", u"/itemc/getitembytype"_s,
                              [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"item_sum"_s, 7}}); });
    }
    void store(int mtype, const QJsonObject& message)
    {
        QMutexLocker lock(&m_mutex);
        m_stored.insert(mtype, message);
    }
    void clearStored()
    {
        QMutexLocker lock(&m_mutex);
        m_stored.clear();
    }
    void setSaveFailing(bool failing)
    {
        QMutexLocker lock(&m_mutex);
        m_saveFailing = failing;
    }
    void setReadFailing(bool failing)
    {
        QMutexLocker lock(&m_mutex);
        m_readFailing = failing;
    }

    // The page at the root of a navigation stack, its two reads and the count answered.
    FlowerMessageViewController* open()
    {
        page = new FlowerMessageViewController;
        navigation = new UINavigationController(page);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        EXPECT_TRUE(waitAdvancing([&] { return recorder.server.requests().size() >= 3 && !loading(); }));
        return page;
    }
    static bool loading() { return ProgressHUDExtOverlay::instance().isLoadingShown(); }
    bool settled(qsizetype requests)
    {
        return waitAdvancing([&] { return recorder.server.requests().size() >= requests && !loading(); });
    }
    // The wire type of each save so far, with what it carried.
    QStringList saves() const
    {
        QStringList found;
        for (const HttpRequest& request : recorder.requestsTo(kSetPath)) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            found << u"%1 %2"_s.arg(body.value(u"mtype"_s).toInt())
                         .arg(body.contains(u"voicedata"_s) ? u"voice"_s : body.value(u"message"_s).toString());
        }
        return found;
    }
    static FlowerMessagePtr shown(FlowerMessageSetView* block)
    {
        return block->messageView() && !block->messageView()->isHidden() ? block->messageView()->flowerMessage() : nullptr;
    }
    static QStringList errorToasts()
    {
        QStringList texts;
        for (UIWindow* shownWindow : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shownWindow))
                texts << toast->text();
        return texts;
    }
    static QString textToast()
    {
        HUDPanelView* toast = ProgressHUDExtOverlay::instance().shownToast();
        return toast ? toast->labelText() : QString();
    }
    static QString text(const char* key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key)); }
    void save(FlowerMessageSetView* block, const QString& words)
    {
        block->textView()->setText(words);
        block->submitText();
    }
    // Holds the block's talk button for a tone of the milliseconds, then lifts the finger on it.
    void record(FlowerMessageSetView* block, int milliseconds)
    {
        if (block->recordButton()->isHidden())
            block->actionSwitch();
        const QPointF centre = block->recordButton()->convertRectToView(block->recordButton()->bounds(), nullptr).center();
        uikittest::touchDown(centre);
        ASSERT_TRUE(devices.capturing());
        const QString source = sandbox.root() + u"/source.wav"_s;
        ASSERT_TRUE(wavbytes::write(source, wavbytes::riff({}, wavbytes::tone(milliseconds * 8, 440))));
        ASSERT_TRUE(devices.feedWav(source));
        advance(40ms);
        uikittest::touchUp(centre);
    }
    // Presses the button of the one alert shown and lets it slide away.
    void answer(const QString& button)
    {
        advance(500ms); // it has come in
        ASSERT_EQ(uikittest::shownAlerts().size(), 1);
        uikittest::pressAlertButton(uikittest::shownAlerts().first(), button);
        advance(500ms);
    }
    // The AMR files kept in the voice folder.
    QStringList keptAmrs() const { return QDir(sandbox.root() + u"/voice"_s).entryList({u"*.amr"_s}, QDir::Files); }

private:
    // Declared before the server, whose thread reads and writes them until it stops.
    QMutex m_mutex;
    QMap<int, QJsonObject> m_stored;
    bool m_saveFailing = false;
    bool m_readFailing = false;
    int m_voices = 0;

protected:
    testsupport::TempSandbox sandbox;
    std::shared_ptr<VoiceTestPaths> paths;
    FakeAudioDevices devices;
    FakeAudioSession session;
    BackpackRequestRecorder recorder;
    QStringList notices;
    NotificationObservers observers;
    FlowerMessageViewController* page = nullptr; // owned by the navigation stack
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(FlowerMessageViewControllerTest, TheStartShowsTheStoredMessagesAndTheFlowersLeft)
{
    store(1, QJsonObject{{u"message"_s, u"送我一朵花吧"_s}});
    open();
    EXPECT_EQ(recorder.requestsTo(kGetPath).at(0).query().queryItemValue(u"mtype"_s), u"1"_s);
    EXPECT_EQ(recorder.requestsTo(kGetPath).at(1).query().queryItemValue(u"mtype"_s), u"2"_s);
    EXPECT_EQ(recorder.requestsTo(kGetPath).at(0).query().queryItemValue(u"fuid"_s), u"3000042"_s);
    ASSERT_TRUE(shown(page->askFlowerMessageSetView()));
    EXPECT_EQ(shown(page->askFlowerMessageSetView())->textMessage, u"送我一朵花吧"_s);
    EXPECT_FALSE(shown(page->thankFlowerMessageSetView())) << "no thank-you stored: the block stays in editing";
    EXPECT_FALSE(page->thankFlowerMessageSetView()->textBgView()->isHidden());
    EXPECT_EQ(page->flowerLeftCountLabel()->text(), u"你还有7朵鲜花可以送给同学"_s);
    EXPECT_EQ(page->askFlowerMessageSetView()->frame(), QRectF(0, 0, 320, 135));
    EXPECT_EQ(page->thankFlowerMessageSetView()->frame(), QRectF(0, 135, 320, 135));
    EXPECT_EQ(page->audioRecordingView()->warnLable()->text(), u"手指上滑或下滑，取消发送"_s);

    // A send elsewhere in the application updates the count from the cache.
    BackpackCache::instance().setFlowerLeftNum(3);
    platform::NotificationCenter::defaultCenter().post(kSendFlowerNotifyPersonSendFlowerInfoUpdated, QVariantMap{});
    ASSERT_TRUE(waitAdvancing([&] { return page->flowerLeftCountLabel()->text() == u"你还有3朵鲜花可以送给同学"; }));
}

TEST_F(FlowerMessageViewControllerTest, FailedReadsShowOneToastAndLeaveBothBlocksEditing)
{
    setReadFailing(true);
    open();
    advance(300ms);
    EXPECT_EQ(errorToasts(), QStringList{u"读取失败1"_s}) << "only the givers' block tells";
    EXPECT_FALSE(shown(page->askFlowerMessageSetView()));
    EXPECT_FALSE(shown(page->thankFlowerMessageSetView()));
}

TEST_F(FlowerMessageViewControllerTest, EachBlockSavesItsOwnTypeAsTextOrVoice)
{
    // One page records in both blocks, one after the other; a fresh one saves texts in both.
    open();
    record(page->askFlowerMessageSetView(), 2500);
    EXPECT_EQ(page->recordMessageType(), 1);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); }));
    EXPECT_EQ(page->recordMessageType(), 0) << "back to 0 after every upload";
    record(page->thankFlowerMessageSetView(), 1500);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 2 && !loading(); }));
    EXPECT_EQ(saves(), (QStringList{u"1 voice"_s, u"2 voice"_s}));
    const QJsonObject uploaded = QJsonDocument::fromJson(recorder.requestsTo(kSetPath).first().body()).object();
    EXPECT_TRUE(QByteArray::fromBase64(uploaded.value(u"voicedata"_s).toString().toLatin1()).startsWith("#!AMR\n"));
    const FlowerMessagePtr voice = shown(page->askFlowerMessageSetView());
    ASSERT_TRUE(voice);
    EXPECT_FALSE(voice->voiceurl.isEmpty());
    EXPECT_TRUE(QFile::exists(voice->voicePath)) << "the recording is kept where the saved clip plays from";
    EXPECT_EQ(AudioUtil::wavDuration(voice->voicePath), 2500);
    EXPECT_TRUE(keptAmrs().isEmpty()) << "uploaded AMRs go";

    clearStored();
    recorder.server.clearRequestLog();
    open();
    save(page->askFlowerMessageSetView(), u"常联系"_s);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); }));
    save(page->thankFlowerMessageSetView(), u"谢谢你的花"_s);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 2 && !loading(); }));
    EXPECT_EQ(saves(), (QStringList{u"1 常联系"_s, u"2 谢谢你的花"_s}));
    EXPECT_EQ(shown(page->thankFlowerMessageSetView())->textMessage, u"谢谢你的花"_s);
    EXPECT_EQ(notices, (QStringList{u"setSendFlowerMessageSuccess 1"_s, u"setSendFlowerMessageSuccess 0"_s,
                                    u"setSendFlowerMessageSuccess 1"_s, u"setSendFlowerMessageSuccess 0"_s}));
}

TEST_F(FlowerMessageViewControllerTest, ATooShortClipIsRefusedAndTheLongestEndsByItself)
{
    open();
    record(page->askFlowerMessageSetView(), 500);
    ASSERT_TRUE(waitAdvancing([&] { return textToast() == text("ChatViewController_hub_Msg_VoiceIsTooShort"); }));
    advance(500ms);
    EXPECT_TRUE(saves().isEmpty());

    FlowerMessageSetView* thanks = page->thankFlowerMessageSetView();
    thanks->actionSwitch();
    const QPointF centre = thanks->recordButton()->convertRectToView(thanks->recordButton()->bounds(), nullptr).center();
    uikittest::touchDown(centre);
    const QString source = sandbox.root() + u"/long.wav"_s;
    ASSERT_TRUE(wavbytes::write(source, wavbytes::riff({}, wavbytes::tone(125000 * 8, 440))));
    ASSERT_TRUE(devices.feedWav(source));
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); })) << "uploaded without the finger lifting";
    uikittest::touchUp(centre);
    advance(500ms);
    EXPECT_EQ(saves(), QStringList{u"2 voice"_s});
    ASSERT_TRUE(shown(thanks));
    EXPECT_EQ(AudioUtil::wavDuration(shown(thanks)->voicePath), 120000);
}

TEST_F(FlowerMessageViewControllerTest, AFailedSaveIsUnsentUntilSentAgain)
{
    struct Case {
        const char* name;
        bool voice;
        bool amrGone;
        QStringList savesAfterResend;
    } const cases[] = {
        {"a text", false, false, {u"1 留个言"_s, u"1 留个言"_s}},
        {"a voice", true, false, {u"1 voice"_s, u"1 voice"_s}},
        {"a voice whose AMR went", true, true, {u"1 voice"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        advance(3s); // the last case's toasts go
        clearStored();
        recorder.server.clearRequestLog();
        notices.clear();
        open();
        FlowerMessageSetView* block = page->askFlowerMessageSetView();
        setSaveFailing(true);
        if (c.voice)
            record(block, 2000);
        else
            save(block, u"留个言"_s);
        ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); }));
        advance(100ms);
        const FlowerMessagePtr unsent = shown(block);
        ASSERT_TRUE(unsent);
        EXPECT_FALSE(unsent->bSubmitSuccess);
        EXPECT_EQ(unsent->messageType, 1);
        EXPECT_FALSE(block->messageView()->failImageView()->isHidden()) << "the resend marker";
        EXPECT_TRUE(errorToasts().contains(kBusy));
        EXPECT_TRUE(notices.isEmpty());
        if (c.voice)
            EXPECT_EQ(keptAmrs().size(), 1) << "kept for a resend";

        setSaveFailing(false);
        if (c.amrGone)
            QFile::remove(AudioAmrFilePathByKey(unsent->voiceNameKey));
        block->messageView()->handleSingleFingerEvent();
        EXPECT_EQ(page->reLoadFlowerMessage(), unsent);
        answer(text("Common_msg_Confirm"));
        if (c.amrGone) {
            ASSERT_TRUE(waitAdvancing([&] { return errorToasts().contains(text("FlowersManageViewController_alert_NoFindFileMessage")); }));
            EXPECT_FALSE(loading());
        } else {
            ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 2 && !loading(); }));
            ASSERT_TRUE(shown(block));
            EXPECT_TRUE(shown(block)->bSubmitSuccess);
            EXPECT_EQ(notices, QStringList{u"setSendFlowerMessageSuccess 1"_s});
        }
        advance(100ms);
        EXPECT_EQ(saves(), c.savesAfterResend);
    }
}

TEST_F(FlowerMessageViewControllerTest, DeletingPostsTheDeletedTypeAndForgetsAVoicesFile)
{
    store(1, QJsonObject{{u"message"_s, u"送我一朵花吧"_s}});
    open();
    record(page->thankFlowerMessageSetView(), 2000);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); }));
    const QString clip = shown(page->thankFlowerMessageSetView())->voicePath;
    ASSERT_TRUE(QFile::exists(clip));
    notices.clear();

    struct Case {
        FlowerMessageSetView* block;
        QString mtype;
        QString dtype;
    } const cases[] = {
        {page->thankFlowerMessageSetView(), u"2"_s, u"1"_s},
        {page->askFlowerMessageSetView(), u"1"_s, u"0"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mtype.toStdString());
        uikittest::tapView(c.block->deleteButton());
        ASSERT_EQ(uikittest::shownAlerts().size(), 1);
        EXPECT_EQ(uikittest::shownAlerts().first()->message(), text("FlowersManageViewController_alert_SureDeleteMessage"));
        answer(text("Common_msg_Confirm"));
        ASSERT_TRUE(waitAdvancing([&] { return !recorder.requestsTo(kDelPath).isEmpty() && !loading() && !shown(c.block); }));
        const HttpRequest deletion = recorder.requestsTo(kDelPath).last();
        EXPECT_EQ(deletion.query().queryItemValue(u"mtype"_s), c.mtype);
        EXPECT_EQ(deletion.query().queryItemValue(u"dtype"_s), c.dtype);
        EXPECT_FALSE(c.block->textBgView()->isHidden()) << "back to editing";
        EXPECT_TRUE(c.block->deleteButton()->isHidden());
        advance(500ms);
    }
    EXPECT_EQ(notices, (QStringList{u"deleteSendFlowerMessageSuccess 0"_s, u"deleteSendFlowerMessageSuccess 1"_s}));
    EXPECT_FALSE(QFile::exists(clip));
}

TEST_F(FlowerMessageViewControllerTest, CancelAnswersDoNothing)
{
    store(1, QJsonObject{{u"message"_s, u"送我一朵花吧"_s}});
    open();
    FlowerMessageSetView* block = page->askFlowerMessageSetView();
    uikittest::tapView(block->deleteButton());
    answer(text("Common_msg_Cancel"));
    setSaveFailing(true);
    save(page->thankFlowerMessageSetView(), u"谢谢"_s);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); }));
    setSaveFailing(false);
    page->thankFlowerMessageSetView()->messageView()->handleSingleFingerEvent();
    EXPECT_EQ(uikittest::shownAlerts().first()->message(), text("FlowersManageViewController_alert_SureReLoadMessage"));
    answer(text("Common_msg_Cancel"));
    advance(1s);

    EXPECT_TRUE(recorder.requestsTo(kDelPath).isEmpty());
    EXPECT_EQ(saves(), QStringList{u"2 谢谢"_s});
    EXPECT_TRUE(shown(block));
    EXPECT_FALSE(shown(page->thankFlowerMessageSetView())->bSubmitSuccess);
}

TEST_F(FlowerMessageViewControllerTest, OnlyTheThankYousKeyboardRaisesThePageOnce)
{
    open();
    UITextView* ask = page->askFlowerMessageSetView()->textView();
    UITextView* thanks = page->thankFlowerMessageSetView()->textView();
    ASSERT_TRUE(ask->becomeFirstResponder());
    advance(500ms);
    EXPECT_EQ(page->view()->frame().y(), 0) << "the givers' block stays above the keyboard";
    EXPECT_FALSE(page->isMoveupForView());

    ASSERT_TRUE(thanks->becomeFirstResponder()); // the keyboard stays up
    advance(500ms);
    EXPECT_EQ(page->view()->frame().y(), -130);
    for (int i = 0; i < 3; ++i)
        platform::NotificationCenter::defaultCenter().post(UIKeyboardWillShowNotification, {}, QVariantMap{});
    advance(500ms);
    EXPECT_EQ(page->view()->frame().y(), -130) << "once, however often it is told";

    // A tap on the page's background ends the editing and brings the page back.
    uikittest::tap(QPointF(160, 300)); // below the flowers left, above the keyboard
    advance(500ms);
    EXPECT_FALSE(thanks->isFirstResponder());
    EXPECT_EQ(page->view()->frame().y(), 0);
    EXPECT_FALSE(page->isMoveupForView());
}

TEST_F(FlowerMessageViewControllerTest, OneClipPlaysAtATimeAndTheMemoPagesOpen)
{
    open();
    record(page->askFlowerMessageSetView(), 2000);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); }));
    record(page->thankFlowerMessageSetView(), 3000);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 2 && !loading(); }));
    FlowerMessageView* ask = page->askFlowerMessageSetView()->messageView();
    FlowerMessageView* thanks = page->thankFlowerMessageSetView()->messageView();
    ask->handleSingleFingerEvent();
    ASSERT_TRUE(ask->isPlaying());
    thanks->handleSingleFingerEvent();
    EXPECT_TRUE(thanks->isPlaying());
    EXPECT_FALSE(ask->isPlaying()) << "the other block's clip stopped";
    page->flowerMessageSetViewBeginRecordAudio(FlowerMessage::kGiverMessage);
    EXPECT_FALSE(thanks->isPlaying()) << "recording stops the other block's clip too";
    page->flowerMessageSetViewUpOutsideRecordAudio();
    advance(500ms);
    EXPECT_EQ(saves().size(), 2) << "a finger lifted outside saves nothing";

    struct Case {
        std::int64_t type;
        bool givers;
    } const cases[] = {{FlowerMessage::kGiverMessage, true}, {FlowerMessage::kThankMessage, false}};
    for (const Case& c : cases) {
        page->flowerMessageSetViewKnowMore(c.type);
        ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 2; }));
        UIViewController* memo = navigation->topViewController();
        EXPECT_EQ(dynamic_cast<GetFlowerMemoViewController*>(memo) != nullptr, c.givers);
        EXPECT_EQ(dynamic_cast<SendFlowerMemoViewController*>(memo) != nullptr, !c.givers);
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 1; }));
    }
}

TEST_F(FlowerMessageViewControllerTest, AResendOfAMessageWithoutContentOnlyLogs)
{
    open();
    auto empty = std::make_shared<FlowerMessage>();
    empty->bSubmitSuccess = false;
    testsupport::LogRecorder log;
    page->flowerMessageSetViewResubmitFlowerMessage(empty);
    answer(text("Common_msg_Confirm"));
    advance(300ms);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"消息类型不对"_s));
    EXPECT_TRUE(saves().isEmpty());
    EXPECT_FALSE(loading());
}

TEST_F(FlowerMessageViewControllerTest, AMessageScreenWithASavedVoiceAndAnUnsentText)
{
    open();
    record(page->askFlowerMessageSetView(), 4000);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 1 && !loading(); }));
    setSaveFailing(true);
    save(page->thankFlowerMessageSetView(), u"谢谢你的鲜花"_s);
    ASSERT_TRUE(waitAdvancing([&] { return saves().size() == 2 && !loading(); }));
    advance(3s);
    uikittest::saveGalleryImage(u"flower_message_screen.png"_s);
    EXPECT_FALSE(shown(page->thankFlowerMessageSetView())->bSubmitSuccess);
}

} // namespace
