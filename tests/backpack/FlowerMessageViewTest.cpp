// The flower message view in its three looks: the width a clip's seconds give it, which
// messages it takes, what a tap does in each state, and a voice downloaded from a recording
// server, converted and played once however often it is tapped meanwhile.
#include "BackpackRequestRecorder.h"

#include "backpack/flower/FlowerMessageView.h"

#include "foundation/audio/AudioUtil.h"

#include "FakeAudio.h"
#include "UIKitTestSupport.h"
#include "audio/VoiceTestPaths.h"
#include "audio/WavBytes.h"

#include "testsupport/TempSandbox.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// Writes what the view tells, in order.
struct MessageViewEvents : FlowerMessageViewDelegate {
    QStringList events;
    bool resubmits = true;
    void gotoFlowerMessageSetViewController() override { events << u"settings"_s; }
    bool resubmitFlowerMessage(const FlowerMessagePtr&) override
    {
        if (resubmits)
            events << u"resubmit"_s;
        return resubmits;
    }
    void flowerMessageViewWillBeginPlayAudioMessage(std::int64_t) override { events << u"will play"_s; }
    void flowerMessageViewDidBeginPlayAudioMessage(std::int64_t) override { events << u"playing"_s; }
    void flowerMessageViewWillStopPlayAudioMessage(std::int64_t) override { events << u"will stop"_s; }
    void flowerMessageViewDidStopPlayAudioMessage(std::int64_t) override { events << u"stopped"_s; }
    void downloadAudioSuccess(const FlowerMessagePtr&) override { events << u"downloaded"_s; }
};

class FlowerMessageViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        QDir(sandbox.root()).mkpath(u"voice"_s);
        paths = VoiceTestPaths::install(sandbox.root() + u"/voice"_s);
    }
    void TearDown() override
    {
        VoiceFilePaths::install(nullptr);
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    FlowerMessageView* makeView(std::int64_t type, const QRectF& frame = QRectF(20, 100, 250, 40))
    {
        auto* view = new FlowerMessageView(frame, 3000042, type);
        view->setTextColor(Qt::white);
        view->setDelegate(&delegate);
        window->addSubview(view);
        return view;
    }
    // A voice message of the key, with a WAV of that many milliseconds when given.
    static FlowerMessagePtr voiceMessage(const QString& key, std::optional<int> milliseconds, std::int64_t type = 1)
    {
        auto message = std::make_shared<FlowerMessage>();
        message->messageType = type;
        message->voiceurl = u"http://items/voice/"_s + key;
        message->voiceNameKey = key;
        message->voicePath = AudioWavFilePathByKey(key);
        if (milliseconds)
            EXPECT_TRUE(wavbytes::write(message->voicePath, wavbytes::riff({}, wavbytes::tone(*milliseconds * 8, 440))));
        return message;
    }
    static FlowerMessagePtr textMessage(const QString& text, std::int64_t type = 1, bool submitted = true)
    {
        auto message = std::make_shared<FlowerMessage>();
        message->messageType = type;
        message->textMessage = text;
        message->bSubmitSuccess = submitted;
        return message;
    }
    static QString noMessageText()
    {
        return platform::Bundle::mainBundle().localizedString(u"FlowerMessageView_label_text_NoMessage"_s);
    }

    testsupport::TempSandbox sandbox;
    std::shared_ptr<VoiceTestPaths> paths;
    FakeAudioDevices audio;
    MessageViewEvents delegate;
};

TEST_F(FlowerMessageViewTest, AClipsSecondsSetTheWidthUpToSeventyPerCentForTheLongest)
{
    struct Case {
        std::int64_t type;
        int milliseconds;
        QString seconds;
        qreal width;
    } const cases[] = {
        {FlowerMessageView::kChatInlet, 999, u"0\""_s, 105},
        {FlowerMessageView::kChatInlet, 2900, u"2\""_s, 105 + 2 * (175 - 105) / 120.0},
        {FlowerMessageView::kChatInlet, 120000, u"120\""_s, 175},
        {FlowerMessageView::kHomePage, 999, u"0\""_s, 90},
        {FlowerMessageView::kSettings, 2900, u"2\""_s, 90 + 2 * (0.7 * 255 - 90) / 120.0},
        {FlowerMessageView::kSettings, 120000, u"120\""_s, 0.7 * 255},
    };
    int clip = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1, %2 ms").arg(c.type).arg(c.milliseconds).toStdString());
        FlowerMessageView* view = makeView(c.type);
        const QRectF before = view->frame();
        view->setFlowerMessage(voiceMessage(QStringLiteral("clip%1").arg(++clip), c.milliseconds));
        ASSERT_TRUE(view->voiceLengthLabel());
        EXPECT_EQ(view->voiceLengthLabel()->text(), c.seconds);
        EXPECT_FALSE(view->voiceLengthLabel()->isHidden());
        EXPECT_NEAR(view->frame().width(), c.width, 0.01);
        if (c.type == FlowerMessageView::kChatInlet)
            EXPECT_DOUBLE_EQ(view->frame().right(), before.right()) << "the strip's bubble grows to the left";
        else if (c.type == FlowerMessageView::kHomePage)
            EXPECT_DOUBLE_EQ(view->frame().bottom(), before.bottom()) << "the home page's grows upwards";
        else
            EXPECT_DOUBLE_EQ(view->frame().left(), 15) << "the settings look starts 5 points out and grows rightwards";
        delete view;
    }
}

TEST_F(FlowerMessageViewTest, AViewTakesItsOwnKindOfMessageOnceAndANewObjectAgain)
{
    FlowerMessageView* home = makeView(FlowerMessageView::kHomePage);
    home->setFlowerMessage(nullptr);
    EXPECT_EQ(home->msgLabel()->text(), noMessageText()) << "a home page without a message says so";
    const QRectF empty = home->frame();
    home->setFlowerMessage(textMessage(u"谢谢你的花"_s, FlowerMessage::kThankMessage));
    EXPECT_FALSE(home->flowerMessage()) << "a thank-you is no home page's message";
    EXPECT_EQ(home->frame(), empty);
    EXPECT_EQ(home->msgLabel()->text(), noMessageText());

    const FlowerMessagePtr message = textMessage(u"送我花的同学，谢谢！"_s);
    home->setFlowerMessage(message);
    EXPECT_EQ(home->msgLabel()->text(), message->textMessage);
    const QRectF laidOut = home->frame();
    home->setFrame(QRectF(0, 0, 10, 10));
    home->setFlowerMessage(message);
    EXPECT_EQ(home->frame(), QRectF(0, 0, 10, 10)) << "the object already shown lays nothing out";
    home->setFlowerMessage(textMessage(message->textMessage));
    EXPECT_EQ(home->frame().size(), laidOut.size()) << "a new object with the same text lays out again";

    for (std::int64_t type : {FlowerMessageView::kChatInlet, FlowerMessageView::kSettings}) {
        SCOPED_TRACE(type);
        FlowerMessageView* view = makeView(type);
        view->setFlowerMessage(textMessage(u"你好"_s));
        const QRectF shown = view->frame();
        view->setFlowerMessage(nullptr);
        EXPECT_FALSE(view->flowerMessage());
        EXPECT_EQ(view->frame(), shown) << "nothing given leaves the drawing";
        EXPECT_EQ(view->msgLabel()->text(), u"你好"_s);
    }
}

TEST_F(FlowerMessageViewTest, AnUnsentSettingsMessageCarriesTheResendMarker)
{
    FlowerMessageView* view = makeView(FlowerMessageView::kSettings);
    view->setFlowerMessage(textMessage(u"留言"_s, 1, true));
    const qreal sent = view->frame().width();
    EXPECT_FALSE(view->failImageView());
    view->setFlowerMessage(textMessage(u"留言"_s, 1, false));
    ASSERT_TRUE(view->failImageView());
    EXPECT_FALSE(view->failImageView()->isHidden());
    EXPECT_DOUBLE_EQ(view->frame().width(), sent + 14);
    EXPECT_DOUBLE_EQ(view->failImageView()->frame().right(), view->bounds().width());
    view->setFlowerMessage(textMessage(u"留言"_s, 1, true));
    EXPECT_TRUE(view->failImageView()->isHidden());
}

TEST_F(FlowerMessageViewTest, ATapResendsOpensTheSettingsOrPlaysAndStops)
{
    struct Case {
        const char* name;
        std::function<FlowerMessagePtr()> message;
        bool resubmits;
        int taps;
        QStringList events;
    } const cases[] = {
        {"unsent, resent by the holder", [] { return textMessage(u"留言"_s, 1, false); }, true, 1, {u"resubmit"_s}},
        {"unsent, the holder does not resend", [] { return textMessage(u"留言"_s, 1, false); }, false, 1, {}},
        {"no message", [] { return FlowerMessagePtr(); }, true, 1, {u"settings"_s}},
        {"an empty message", [] { return textMessage(QString()); }, true, 1, {u"settings"_s}},
        {"a text", [] { return textMessage(u"留言"_s); }, true, 1, {}},
        {"a voice on the device", [] { return voiceMessage(u"here"_s, 1500); }, true, 1, {u"will play"_s, u"playing"_s}},
        {"a voice playing", [] { return voiceMessage(u"again"_s, 1500); }, true, 2,
         {u"will play"_s, u"playing"_s, u"will stop"_s, u"stopped"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.events.clear();
        delegate.resubmits = c.resubmits;
        FlowerMessageView* view = makeView(FlowerMessageView::kSettings);
        view->setFlowerMessage(c.message());
        for (int tap = 0; tap < c.taps; ++tap) {
            uikittest::tapView(view);
            advance(400ms);
        }
        EXPECT_EQ(delegate.events, c.events);
        delete view;
    }
    EXPECT_EQ(audio.played.size(), 2) << "each voice played once";
}

TEST_F(FlowerMessageViewTest, AMissingVoiceIsDownloadedOnceConvertedAndPlayed)
{
    // The server's clip: a second and a half of AMR.
    const QString wav = sandbox.root() + u"/source.wav"_s;
    const QString amr = sandbox.root() + u"/source.amr"_s;
    ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(12000, 440))));
    ASSERT_TRUE(AudioUtil::convertWav(wav, amr));
    const QByteArray clip = wavbytes::read(amr);
    BackpackRequestRecorder recorder;
    recorder.server.route("GET", u"/voice/gone"_s,
                          [clip](const HttpRequest&) { return HttpResponse::bytes(clip, "audio/amr"); });

    auto message = std::make_shared<FlowerMessage>(*voiceMessage(u"gone"_s, std::nullopt, 0));
    message->voiceurl = recorder.server.baseUrl().toString() + u"/voice/gone"_s;
    FlowerMessageView* view = makeView(FlowerMessageView::kChatInlet);
    view->setFlowerMessage(message);
    EXPECT_FALSE(view->voiceLengthLabel()) << "no seconds before the download";

    uikittest::tapView(view);
    ASSERT_TRUE(view->isDownloading());
    EXPECT_TRUE(view->loadAudioView()->isAnimating());
    uikittest::tapView(view);
    uikittest::tapView(view);
    ASSERT_TRUE(waitAdvancing([&] { return !view->isDownloading(); }));
    EXPECT_EQ(recorder.server.requests().size(), 1) << "taps during the download fetch nothing more";
    EXPECT_FALSE(view->loadAudioView()->isAnimating());
    EXPECT_TRUE(QFile::exists(message->voicePath));
    EXPECT_FALSE(QFile::exists(AudioAmrFilePathByKey(u"gone"_s))) << "only the WAV is kept";
    EXPECT_EQ(view->voiceLengthLabel()->text(), u"1\""_s);
    EXPECT_EQ(delegate.events, (QStringList{u"will play"_s, u"playing"_s, u"downloaded"_s}));
    EXPECT_EQ(audio.played, QStringList{message->voicePath}) << "one playback for all the taps";

    audio.finishPlaying(true);
    EXPECT_FALSE(view->voiceImageView()->isAnimating()) << "the end of the clip stops the speaker";
}

TEST_F(FlowerMessageViewTest, AFailedDownloadToastsItsTextAndLeavesTheView)
{
    BackpackRequestRecorder recorder;
    recorder.server.route("GET", u"/voice/lost"_s,
                          [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"msg"_s, u"文件不存在"_s}}, 404); });
    auto message = std::make_shared<FlowerMessage>(*voiceMessage(u"lost"_s, std::nullopt));
    message->voiceurl = recorder.server.baseUrl().toString() + u"/voice/lost"_s;
    FlowerMessageView* view = makeView(FlowerMessageView::kHomePage);
    view->setFlowerMessage(message);
    const QRectF before = view->frame();
    uikittest::tapView(view);
    ASSERT_TRUE(waitAdvancing([&] { return !view->isDownloading(); }));
    QStringList toasts;
    for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window.get()))
        toasts << toast->text();
    EXPECT_EQ(toasts.size(), 1) << "the download's error text";
    EXPECT_EQ(view->frame(), before);
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_TRUE(audio.played.isEmpty());
}

TEST_F(FlowerMessageViewTest, ANewMessageDuringADownloadCancelsItAndItsClipNeverPlays)
{
    BackpackRequestRecorder recorder;
    recorder.server.route("GET", u"/voice/slow"_s, [](const HttpRequest&) {
        return HttpResponse::bytes("#!AMR\n", "audio/amr").setDelay(5s);
    });
    auto slow = std::make_shared<FlowerMessage>(*voiceMessage(u"slow"_s, std::nullopt));
    slow->voiceurl = recorder.server.baseUrl().toString() + u"/voice/slow"_s;
    FlowerMessageView* view = makeView(FlowerMessageView::kSettings);
    view->setFlowerMessage(slow);
    uikittest::tapView(view);
    ASSERT_TRUE(view->isDownloading());

    view->setFlowerMessage(textMessage(u"换成文字了"_s));
    EXPECT_FALSE(view->isDownloading()) << "the old voice is no longer fetched";
    EXPECT_FALSE(view->loadAudioView()->isAnimating());
    advance(6s);
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_TRUE(audio.played.isEmpty());
    EXPECT_EQ(view->msgLabel()->text(), u"换成文字了"_s);
}

} // namespace
