// The send-gift overlay over a host screen, against a recording item service: the greeting's
// weighted length and counter, the count clamp, the smiley send key, the give's body with a
// recorded voice as Base64 AMR, the order of a success, the failure alert and its resend, and a
// silent 401.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/gift/SendGiftViewController.h"

#include "FakeAudio.h"
#include "UIKitTestSupport.h"
#include "audio/WavBytes.h"

#include "testsupport/TempDir.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

struct Opener : SendGiftViewControllerDelegate {
    QStringList events;
    bool onCloseSendGiftViewController() override
    {
        events << u"close"_s;
        return true;
    }
    void onSendGiftSuccess() override { events << u"success"_s; }
};

class SendGiftViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        recorder.answer(QJsonObject{{u"url"_s, u""_s}, {u"itemid_num"_s, 3}, {u"servertime"_s, 1}});
        m_token = platform::NotificationCenter::defaultCenter().addObserver(
            SendGiftViewController::kSendGiftSuccessNotification, [this](const platform::Notification& notification) {
                opener.events << u"posted"_s;
                posted = std::any_cast<QVariantMap>(notification.object);
            });
    }
    void TearDown() override
    {
        m_token = {};
        delete host;
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    SendGiftViewController* open(std::int64_t itemType = 30001, std::int64_t held = 5)
    {
        host = new UIViewController();
        window->setRootViewController(host);
        auto type = std::make_shared<BpItemTypeList>();
        type->itemtype = itemType;
        type->title = u"礼物"_s;
        type->givemsg = u"送你一份心意"_s;
        auto* screen = new SendGiftViewController();
        screen->delegate = &opener;
        screen->qwSendToId = 200002;
        screen->gift.itemid = 77;
        screen->gift.itemtype = itemType;
        screen->gift.pack_num = held;
        screen->gift.bpItemTypeList = type;
        host->addChildViewController(screen);
        screen->view()->setFrame(host->view()->bounds());
        host->view()->addSubview(screen->view());
        screen->didMoveToParentViewController(host);
        return screen;
    }
    static void typeGreeting(SendGiftViewController* screen, const QString& text)
    {
        screen->wishTextView()->setText(text);
        screen->textViewDidChange(screen->wishTextView());
    }
    static void typeCount(SendGiftViewController* screen, const QString& text)
    {
        screen->numberTextField()->setText(text);
        screen->numberTextField()->sendActionsForControlEvents(UIControlEvent::EditingChanged);
    }
    QList<HttpRequest> gives() const
    {
        QList<HttpRequest> found;
        for (const HttpRequest& request : recorder.server.requests()) {
            if (request.path() == u"/itemc/give")
                found << request;
        }
        return found;
    }

    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;
    Opener opener;
    QVariantMap posted;
    UIViewController* host = nullptr; // owned here
    platform::ObserverToken m_token;
};

TEST_F(SendGiftViewControllerTest, TheGreetingWeighsItsUnitsAndTheCounterShowsIt)
{
    struct Case {
        QString text;
        std::uint64_t weight;
    } const cases[] = {
        {QString(140, QChar(u'好')), 140},
        {QString(141, QChar(u'好')), 141},
        {QString(141, QChar(u'a')), 71},
        {u"   \t "_s, 0},
        {QString(), 0},
        {u"a 好"_s, 2},
        {u"😀"_s, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendGiftViewController::lengthOfWishesText(c.text), c.weight) << c.text.toStdString();

    SendGiftViewController* screen = open();
    EXPECT_EQ(screen->wishWordCountLabel()->text(), u"（ 6/140字 ）"_s) << "the default greeting";
    typeGreeting(screen, QString(141, QChar(u'好')));
    EXPECT_EQ(screen->wishWordCountLabel()->text(), u"（ 141/140字 ）"_s);
    screen->onSend();
    advance(300ms);
    EXPECT_TRUE(gives().isEmpty()) << "an over-long greeting is refused before any request";
    typeGreeting(screen, QString(141, QChar(u'a')));
    EXPECT_EQ(screen->wishWordCount(), 71u);
    screen->onSend();
    ASSERT_TRUE(waitAdvancing([&] { return gives().size() == 1; }));
}

TEST_F(SendGiftViewControllerTest, TheCountIsClampedToWhatIsHeldAndNoneDisablesSending)
{
    SendGiftViewController* screen = open(30001, 5);
    struct Case {
        QString typed;
        QString shown;
        bool enabled;
    } const cases[] = {{u"3"_s, u"3"_s, true}, {u"9"_s, u"5"_s, true}, {QString(), QString(), false},
                       {u"0"_s, QString(), false}, {u"x"_s, QString(), false}};
    for (const Case& c : cases) {
        typeCount(screen, c.typed);
        EXPECT_EQ(screen->numberTextField()->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(screen->sendButton()->isEnabled(), c.enabled) << c.typed.toStdString();
    }
    screen->smileyViewOnSendMsg();
    advance(300ms);
    EXPECT_TRUE(gives().isEmpty()) << "the smiley send key honours the disabled send button";

    SendGiftViewController* none = open(30001, 0);
    typeCount(none, u"2"_s);
    EXPECT_FALSE(none->sendButton()->isEnabled());
    EXPECT_TRUE(none->numberTextField()->text().isEmpty());
}

TEST_F(SendGiftViewControllerTest, AVoiceGreetingIsSentAsBase64AmrWithTheTrimmedText)
{
    testsupport::TempDir folder;
    const QString clip = folder.path() + u"/clip"_s;
    ASSERT_TRUE(wavbytes::write(clip, wavbytes::riff({}, wavbytes::tone(16000, 440))));
    SendGiftViewController* screen = open();
    screen->sendGiftRecordViewDidEndRecord(clip);
    ASSERT_TRUE(screen->voiceurl());
    EXPECT_EQ(*screen->voiceurl(), clip + u".wav"_s);
    ASSERT_TRUE(screen->voiceView());
    EXPECT_FALSE(screen->voiceView()->isHidden());
    typeGreeting(screen, u"  生日快乐\n "_s);
    typeCount(screen, u"2"_s);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_send_gift_voice.png"_s).isNull());
    screen->onSend();
    ASSERT_TRUE(waitAdvancing([&] { return gives().size() == 1; }));
    const QJsonObject body = gives().first().jsonBody().object();
    EXPECT_EQ(body.value(u"tuid"_s).toInteger(), 200002);
    EXPECT_EQ(body.value(u"itemid"_s).toInteger(), 77);
    EXPECT_EQ(body.value(u"amount"_s).toInteger(), 2);
    EXPECT_EQ(body.value(u"message"_s).toString(), u"生日快乐\n"_s) << "blanks trimmed, the line break kept";
    const QByteArray amr = QByteArray::fromBase64(body.value(u"voicedata"_s).toString().toLatin1());
    EXPECT_TRUE(amr.startsWith("#!AMR\n"));

    SendGiftViewController* withoutVoice = open();
    withoutVoice->sendGiftRecordViewDidEndRecord(clip); // the file moved: nothing is kept
    withoutVoice->onDeleteVoice();
    withoutVoice->onSend();
    ASSERT_TRUE(waitAdvancing([&] { return gives().size() == 2; }));
    EXPECT_FALSE(gives().last().jsonBody().object().contains(u"voicedata"_s));
}

TEST_F(SendGiftViewControllerTest, WhileRecordingTheOtherInputsRest)
{
    SendGiftViewController* screen = open();
    screen->onShowRecordView();
    ASSERT_TRUE(screen->recordView());
    EXPECT_FALSE(screen->recordView()->isHidden());
    screen->recordView()->audioRecordManagerDidBeginRecord();
    advance(3s);
    EXPECT_FALSE(screen->numberTextField()->isEnabled());
    EXPECT_FALSE(screen->wishTextView()->isEditable());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_send_gift_recording.png"_s).isNull());
    screen->recordView()->audioRecorderDidBeginInterruption();
    EXPECT_TRUE(screen->numberTextField()->isEnabled()) << "an interruption gives the inputs back";
}

TEST_F(SendGiftViewControllerTest, ASuccessToastsTellsPostsCountsFlowersAndCloses)
{
    struct Case {
        std::int64_t type;
        std::int64_t flowersAfter;
    } const cases[] = {{20000, 3}, {30001, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        opener.events.clear();
        BackpackCache::instance().setFlowerLeftNum(9);
        SendGiftViewController* screen = open(c.type);
        screen->onSend();
        ASSERT_TRUE(waitAdvancing([&] { return opener.events.contains(u"close"_s); }));
        EXPECT_EQ(opener.events, (QStringList{u"success"_s, u"posted"_s, u"close"_s}));
        EXPECT_EQ(posted.value(u"itemid"_s).toLongLong(), 77);
        EXPECT_EQ(posted.value(u"itemid_num"_s).toLongLong(), 3);
        EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), c.flowersAfter);
    }
}

TEST_F(SendGiftViewControllerTest, AFailureOffersToSendAgainAndA401StaysSilent)
{
    recorder.answer(QJsonObject{{u"msg"_s, u"数量不足"_s}}, 409);
    SendGiftViewController* screen = open();
    screen->onSend();
    ASSERT_TRUE(waitAdvancing([] { return !uikittest::shownAlerts().isEmpty(); }));
    advance(500ms); // the alert has come in
    UIAlertView* alert = uikittest::shownAlerts().first();
    const auto labels = uikittest::subviewsOfType<UILabel>(alert);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](UILabel* label) { return label->text() == u"数量不足，礼物没有送出"_s; }));
    recorder.answer(QJsonObject{{u"url"_s, u""_s}, {u"itemid_num"_s, 4}});
    uikittest::pressAlertButton(alert, u"重新发送"_s);
    ASSERT_TRUE(waitAdvancing([&] { return opener.events.contains(u"close"_s); }));
    EXPECT_EQ(gives().size(), 2);

    opener.events.clear();
    recorder.answer(QJsonObject{{u"msg"_s, u"请重新登录"_s}}, 401);
    SendGiftViewController* again = open();
    again->onSend();
    ASSERT_TRUE(waitAdvancing([&] { return gives().size() == 3 && !again->isSending(); }));
    advance(300ms);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_TRUE(opener.events.isEmpty()) << "the overlay stays open";
}

} // namespace
