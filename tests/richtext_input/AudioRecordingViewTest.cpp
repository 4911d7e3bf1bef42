// The voice-recording overlay over the WAV-fed fake input: its gauge, seconds and countdown,
// the cancel pop-up, and the interruption alert.
#include "FakeAudio.h"
#include "InputTestSupport.h"

#include "richtext/input/AudioRecordingView.h"

#include "foundation/audio/AudioRecordManager.h"
#include "message/sound/SoundPlayer.h"

#include "platform/DispatchQueue.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

TEST(AudioRecordingViewRulesTest, GaugeImageByLevel)
{
    const struct {
        double decibels;
        int image;
    } rows[] = {{-160, 1}, {-30.01, 1}, {-30, 2}, {-15.01, 2}, {-15, 3}, {0, 3}};
    for (const auto& row : rows)
        EXPECT_EQ(AudioRecordingView::volumeImageNumber(row.decibels), row.image) << row.decibels;
}

TEST(AudioRecordingViewRulesTest, SecondsAndCountdown)
{
    const struct {
        double seconds;
        double most;
        const char* text;
        bool countdown;
    } rows[] = {
        {0, 120, "0/120\"", false},
        {12.7, 120, "12/120\"", false},
        {109.9, 120, "109/120\"", false},
        {110.0, 120, "110/120\"", true},
        {120.0, 120, "120/120\"", true},
        {121.5, 120, "120/120\"", false},
        {50, 60, "50/60\"", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(AudioRecordingView::durationText(row.seconds, row.most), QString::fromUtf8(row.text));
        EXPECT_EQ(AudioRecordingView::showsCountdown(row.seconds, row.most), row.countdown);
    }
}

// Every report of the overlay, one line each.
class OverlayLog : public AudioRecordingViewDelegate, public AudioRecordingViewDataSource {
public:
    QStringList calls;
    QString path;
    void audioRecordingViewWillBeginRecord(AudioRecordingView*) override { calls << u"will begin"_s; }
    void audioRecordingViewDidBeginRecord(AudioRecordingView*) override { calls << u"did begin"_s; }
    void audioRecordingViewWillEndRecord(AudioRecordingView*) override { calls << u"will end"_s; }
    void audioRecordingViewDidEndRecord(AudioRecordingView*, const QString& file) override
    {
        calls << u"did end "_s + QFileInfo(file).fileName();
    }
    void audioRecordingViewFailed(const platform::Error& error) override { calls << u"failed %1"_s.arg(error.code); }
    std::optional<QString> audioRecordingViewAudioFilePathAtIndex(AudioRecordingView*, int) override { return path; }
};

// The sounds played, by file name; each ends at once.
class SoundLog final : public SoundPlayer {
public:
    QStringList played;
    void play(const QString& path, std::function<void()> finished) override
    {
        played << QFileInfo(path).fileName();
        finished();
    }
};

class AudioRecordingViewTest : public inputtest::InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        SoundPlayer::install(sounds);
        log.path = dir.filePath(u"voice.wav"_s);
        overlay = AudioRecordingView::initWithParentView(window.get());
        overlay->setDelegate(&log);
        overlay->setDataSource(&log);
        overlay->setAlarmLabelY(100);
        overlay->layoutIfNeeded();
    }
    void TearDown() override
    {
        if (overlay) {
            overlay->cancelRecord();
            delete overlay;
        }
        drainMainQueue();
        SoundPlayer::install(nullptr);
        InputTest::TearDown();
    }

    static void drainMainQueue()
    {
        auto done = std::make_shared<bool>(false);
        platform::DispatchQueue::main()->async([done] { *done = true; });
        ASSERT_TRUE(testsupport::waitUntil([done] { return *done; }));
    }

    // Silence, or a square wave of the amplitude, lasting the seconds.
    void feedSeconds(double seconds, qint16 amplitude = 0)
    {
        const auto samples = static_cast<qsizetype>(seconds * 8000 + 0.5);
        QByteArray pcm(samples * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < samples; ++i) {
            const qint16 value = (i % 2 == 0) ? amplitude : static_cast<qint16>(-amplitude);
            pcm[2 * i] = static_cast<char>(value & 0xff);
            pcm[2 * i + 1] = static_cast<char>((value >> 8) & 0xff);
        }
        devices.feed(pcm);
    }

    void tick() { advance(40ms); }

    testsupport::TempDir dir;
    FakeAudioDevices devices;
    FakeAudioSession session;
    OverlayLog log;
    std::shared_ptr<SoundLog> sounds = std::make_shared<SoundLog>();
    QPointer<AudioRecordingView> overlay;
};

TEST_F(AudioRecordingViewTest, RecordingShowsTheSecondsAndTheGaugeAndKeepsTheScreenAwake)
{
    overlay->beginRecord();
    ASSERT_TRUE(devices.capturing());
    EXPECT_EQ(log.calls, (QStringList{u"will begin"_s, u"did begin"_s}));
    EXPECT_TRUE(UIApplication::sharedApplication()->isIdleTimerDisabled());
    EXPECT_EQ(overlay->frame(), window->bounds()) << "covers its parent";

    feedSeconds(12.7, 8000); // about -12 dBFS
    tick();
    EXPECT_EQ(overlay->recordingStatus(), AudioRecordingView::Recording);
    EXPECT_FALSE(overlay->isHidden());
    EXPECT_EQ(overlay->durationLabel()->text(), u"12/120\""_s);
    EXPECT_TRUE(overlay->volumnView()->image().isSameImage(UIImage::imageNamed(u"chat_recording_volumn_3"_s)));
    EXPECT_EQ(overlay->alarmLabel(), nullptr);
    // The pop-up is centred.
    EXPECT_EQ(overlay->backgroundView()->frame().center(), window->bounds().center());

    feedSeconds(1.0, 100); // about -50 dBFS
    tick();
    EXPECT_TRUE(overlay->volumnView()->image().isSameImage(UIImage::imageNamed(u"chat_recording_volumn_1"_s)));
    (void)uikittest::saveGalleryImage(u"richtext-input-recording.png"_s);
}

TEST_F(AudioRecordingViewTest, CountdownShowsInTheLastTenSecondsAndFlashes)
{
    overlay->beginRecord();
    feedSeconds(109.9);
    tick();
    EXPECT_EQ(overlay->alarmLabel(), nullptr);

    feedSeconds(0.1);
    tick();
    ASSERT_NE(overlay->alarmLabel(), nullptr);
    EXPECT_EQ(overlay->alarmLabel()->text(), u"还可以说10秒"_s);
    EXPECT_EQ(overlay->alarmLabel()->frame(), QRectF(0, 100, 320, 30));
    EXPECT_EQ(overlay->alarmLabel()->backgroundColor(), QColor(u"#ef7008"_s)) << "220 half seconds: even";
    (void)uikittest::saveGalleryImage(u"richtext-input-recording-countdown.png"_s);

    feedSeconds(0.5);
    tick();
    EXPECT_EQ(overlay->alarmLabel()->backgroundColor(), QColor(u"#66b11c"_s)) << "221 half seconds: odd";
}

TEST_F(AudioRecordingViewTest, SlidingOutAndBackStillSends)
{
    overlay->beginRecord();
    feedSeconds(2);
    tick();
    overlay->showCancelView(true);
    EXPECT_FALSE(overlay->cancelView()->isHidden());
    EXPECT_TRUE(overlay->backgroundView()->isHidden());
    (void)uikittest::saveGalleryImage(u"richtext-input-recording-cancel.png"_s);
    overlay->showCancelView(false);
    EXPECT_TRUE(overlay->cancelView()->isHidden());
    EXPECT_FALSE(overlay->backgroundView()->isHidden());

    overlay->endRecord();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.calls.contains(u"did end voice.wav"_s); }));
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_FALSE(overlay->isLevelTimerRunning());
    EXPECT_FALSE(UIApplication::sharedApplication()->isIdleTimerDisabled());
    EXPECT_TRUE(QFile::exists(log.path));
    EXPECT_EQ(sounds->played, QStringList{u"end.wav"_s});
}

TEST_F(AudioRecordingViewTest, ReleasedOnTheCancelPopUpCancels)
{
    overlay->beginRecord();
    feedSeconds(2);
    tick();
    overlay->showCancelView(true);
    overlay->cancelRecord();
    drainMainQueue();

    EXPECT_TRUE(overlay->isHidden());
    EXPECT_EQ(overlay->recordingStatus(), AudioRecordingView::Ended);
    EXPECT_FALSE(overlay->isUserInteractionEnabled());
    EXPECT_FALSE(UIApplication::sharedApplication()->isIdleTimerDisabled()) << "the screen may lock again";
    EXPECT_TRUE(log.calls.filter(u"did end"_s).isEmpty());
    EXPECT_TRUE(sounds->played.isEmpty());
    // The next recording starts on the main pop-up.
    overlay->beginRecord();
    EXPECT_FALSE(overlay->backgroundView()->isHidden());
    EXPECT_TRUE(overlay->cancelView()->isHidden());
}

TEST_F(AudioRecordingViewTest, TooShortFailsAndHides)
{
    overlay->beginRecord();
    feedSeconds(0.5);
    tick();
    overlay->endRecord();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.calls.contains(u"failed 4"_s); }));
    EXPECT_TRUE(overlay->isHidden());
}

TEST_F(AudioRecordingViewTest, OneAlertHoweverManyInterruptionsAndSendKeepsTheRecording)
{
    overlay->beginRecord();
    feedSeconds(2);
    tick();
    for (int i = 0; i < 3; ++i)
        session.interrupt(1);
    advance(300ms);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), u"确定发送"_s);
    EXPECT_EQ(alerts.first()->message(), u"录音因意外停止，是否发送录音"_s);
    EXPECT_TRUE(overlay->isInInterruption());
    EXPECT_FALSE(overlay->isHidden()) << "the pop-up stays";

    overlay->endRecord();
    drainMainQueue();
    EXPECT_FALSE(log.calls.contains(u"did end voice.wav"_s)) << "the alert decides";

    uikittest::pressAlertButton(alerts.first(), u"发送"_s);
    advance(500ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.calls.contains(u"did end voice.wav"_s); }));
    EXPECT_EQ(log.calls.count(u"did end voice.wav"_s), 1);
    EXPECT_FALSE(overlay->isInInterruption());
}

TEST_F(AudioRecordingViewTest, InterruptionCancelledDropsTheRecording)
{
    overlay->beginRecord();
    feedSeconds(2);
    tick();
    session.interrupt(1);
    advance(300ms);
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    uikittest::pressAlertButton(uikittest::shownAlerts().first(), u"取消"_s);
    advance(500ms);
    drainMainQueue();
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_FALSE(log.calls.contains(u"did end voice.wav"_s));
    EXPECT_FALSE(overlay->recordManager().recorder());
}

TEST_F(AudioRecordingViewTest, TheOverlayThatRecordsHearsItThoughAnotherCameAndWent)
{
    // A screen pushed over the chat makes its own overlay and goes again; the chat's still hears.
    OverlayLog other;
    other.path = dir.filePath(u"other.wav"_s);
    auto* pushed = AudioRecordingView::initWithParentView(window.get());
    pushed->setDelegate(&other);
    pushed->setDataSource(&other);
    pushed->beginRecord();
    feedSeconds(2);
    tick();
    pushed->endRecord();
    ASSERT_TRUE(testsupport::waitUntil([&] { return other.calls.contains(u"did end other.wav"_s); }));
    delete pushed;

    overlay->beginRecord();
    feedSeconds(2);
    tick();
    overlay->endRecord();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.calls.contains(u"did end voice.wav"_s); }));
    EXPECT_TRUE(log.calls.filter(u"did end other"_s).isEmpty());
}

} // namespace
