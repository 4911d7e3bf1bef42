// The send-gift screen's hold-to-talk panel on the fake audio and the virtual clock: a held
// recording delivered on release or at the 120th tick, sliding off keeping it, a press too short,
// the recorder's failure codes and what the panel shows for each, a second begin report and an
// interruption.
#include "backpack/gift/RecordProgressView.h"
#include "backpack/gift/SendGiftRecordView.h"

#include "FakeAudio.h"
#include "UIKitTestSupport.h"
#include "audio/WavBytes.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/audio/AudioRecordManager.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class RecordingToasts final : public ProgressHUDExt {
public:
    QStringList texts; // main thread

protected:
    void presentTextToast(bool, const QString& text) override { texts << text; }
};

struct RecordingOwner : SendGiftRecordViewDelegate {
    QStringList events;
    QString path;
    void sendGiftRecordViewDidEndRecord(const QString& file) override
    {
        events << u"end"_s;
        path = file;
    }
    void sendGiftRecordViewDidBeginRecord() override { events << u"begin"_s; }
    void sendGiftRecordViewFailRecord(const platform::Error& error) override { events << u"fail %1"_s.arg(error.code); }
    void sendGiftRecordViewBeginInterruption() override { events << u"interrupted"_s; }
};

class SendGiftRecordViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        ProgressHUDExt::registerInstance(toasts);
        panel = new SendGiftRecordView(QRectF(0, 568 - 140, 320, 140));
        panel->delegate = &owner;
        window->addSubview(panel);
        panel->show();
    }
    void TearDown() override
    {
        delete panel;
        ProgressHUDExt::registerInstance(nullptr);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    QPointF buttonCentre() const
    {
        return panel->recordButton()->convertPointToView(panel->recordButton()->bounds().center(), nullptr);
    }
    // Presses the button and waits until the recorder has begun.
    bool pressAndStart()
    {
        uikittest::touchDown(buttonCentre());
        return waitAdvancing([&] { return owner.events.contains(u"begin"_s); });
    }
    // Two seconds of voice into the running capture.
    void speak() { devices.feed(wavbytes::tone(16000, 440)); }

    FakeAudioDevices devices;
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    RecordingOwner owner;
    SendGiftRecordView* panel = nullptr; // owned here
};

TEST_F(SendGiftRecordViewTest, AHeldRecordingIsDeliveredOnRelease)
{
    ASSERT_TRUE(pressAndStart());
    EXPECT_TRUE(panel->isRecording());
    EXPECT_FALSE(panel->timeLabel()->isHidden());
    EXPECT_EQ(panel->timeLabel()->text(), u"0\" / 120\""_s);
    EXPECT_TRUE(panel->recordLeftWaveImageView()->isAnimating());
    speak();
    advance(2s);
    EXPECT_EQ(panel->timeLabel()->text(), u"2\" / 120\""_s);
    EXPECT_DOUBLE_EQ(panel->recordProgressView()->percent(), 2.0 / 120 * 100);
    uikittest::touchUp(buttonCentre());
    ASSERT_TRUE(waitAdvancing([&] { return owner.events.contains(u"end"_s); }));
    EXPECT_TRUE(QFileInfo::exists(owner.path));
    EXPECT_FALSE(panel->isRecording());
    EXPECT_TRUE(panel->timeLabel()->isHidden());
    EXPECT_TRUE(panel->recordProgressView()->isHidden());
    EXPECT_EQ(panel->recordProgressView()->percent(), 0);
}

TEST_F(SendGiftRecordViewTest, SlidingOffTheButtonEndsAndKeepsTheRecording)
{
    ASSERT_TRUE(pressAndStart());
    speak();
    advance(2s);
    uikittest::touchMove(buttonCentre() + QPointF(0, -150));
    uikittest::touchUp(buttonCentre() + QPointF(0, -150));
    ASSERT_TRUE(waitAdvancing([&] { return owner.events.contains(u"end"_s); }));
    EXPECT_EQ(owner.events, (QStringList{u"begin"_s, u"end"_s})) << "no cancel gesture";
}

TEST_F(SendGiftRecordViewTest, TheHundredAndTwentiethTickEndsTheRecording)
{
    ASSERT_TRUE(pressAndStart());
    for (int second = 0; second < 119; ++second) {
        speak();
        advance(1s);
    }
    EXPECT_TRUE(panel->isRecording());
    EXPECT_EQ(panel->seccondCount(), 119u);
    advance(1s);
    EXPECT_EQ(panel->timeLabel()->text(), u"120\" / 120\""_s);
    EXPECT_FALSE(panel->isRecording());
    ASSERT_TRUE(waitAdvancing([&] { return owner.events.contains(u"end"_s); }));
    EXPECT_FALSE(owner.path.isEmpty());
    uikittest::touchUp(buttonCentre());
}

TEST_F(SendGiftRecordViewTest, APressTooShortShowsItsToastAndDeliversNothing)
{
    ASSERT_TRUE(pressAndStart());
    uikittest::touchUp(buttonCentre());
    ASSERT_TRUE(waitAdvancing([&] { return !toasts->texts.isEmpty(); }));
    EXPECT_EQ(owner.events, (QStringList{u"begin"_s, u"fail 4"_s}));
    EXPECT_EQ(toasts->texts, QStringList{platform::localizedString(u"ChatViewController_hub_Msg_VoiceIsTooShort"_s)});
    EXPECT_TRUE(panel->timeLabel()->isHidden());
}

TEST_F(SendGiftRecordViewTest, EachFailureCodeShowsItsMessageAfterTheOwnerHeard)
{
    struct Case {
        qint64 code;
        QString toast;
        bool alert;
    } const cases[] = {
        {AudioRecordManager::kNoMicrophone, platform::localizedString(u"ChatViewController_hub_Msg_CannotFindVoiceInput"_s), false},
        {AudioRecordManager::kMicrophoneRefused, QString(), true},
        {AudioRecordManager::kRecorderUnavailable, u"录音机无法创建"_s, false},
        {AudioRecordManager::kNoRecordedFile, QString(), false},
        {AudioRecordManager::kTooShort, platform::localizedString(u"ChatViewController_hub_Msg_VoiceIsTooShort"_s), false},
        {9, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        toasts->texts.clear();
        owner.events.clear();
        panel->audioRecordManagerFailed(platform::Error::make(AudioRecordManager::kErrorDomain, c.code, u"录音机无法创建"_s));
        EXPECT_EQ(owner.events, QStringList{u"fail %1"_s.arg(c.code)}) << "told before anything shows";
        if (!c.toast.isEmpty())
            ASSERT_TRUE(waitAdvancing([&] { return !toasts->texts.isEmpty(); }));
        else
            advance(300ms);
        EXPECT_EQ(toasts->texts, c.toast.isEmpty() ? QStringList() : QStringList{c.toast});
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        EXPECT_EQ(alerts.size(), c.alert ? 1 : 0);
        for (UIAlertView* alert : alerts)
            uikittest::pressAlertButton(alert, platform::localizedString(u"Common_msg_Confirm"_s));
        ASSERT_TRUE(waitAdvancing([] { return uikittest::shownAlerts().isEmpty(); }));
    }
    EXPECT_FALSE(panel->isRecording()) << "a refused start leaves the panel idle";
}

TEST_F(SendGiftRecordViewTest, ASecondBeginReportKeepsTheCountAndAnInterruptionResets)
{
    panel->audioRecordManagerDidBeginRecord();
    advance(3s);
    panel->audioRecordManagerDidBeginRecord();
    EXPECT_EQ(panel->seccondCount(), 3u);
    advance(1s);
    EXPECT_EQ(panel->seccondCount(), 4u);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_recorder_recording.png"_s).isNull());

    panel->audioRecorderDidBeginInterruption();
    EXPECT_EQ(owner.events.last(), u"interrupted"_s);
    EXPECT_FALSE(panel->isRecording());
    EXPECT_TRUE(panel->timeLabel()->isHidden());
    EXPECT_FALSE(panel->recordLeftWaveImageView()->isAnimating());
}

} // namespace
