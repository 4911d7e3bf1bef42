#include "../TestText.h"
#include "FakeAudio.h"
#include "WavBytes.h"

#include "foundation/audio/AudioRecordManager.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/category/DeviceExt.h"

#include "platform/DispatchQueue.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr int kBytesPerSecond = 16000;

// Every step the manager tells, as one line each.
class StepLog final : public AudioRecordManagerDelegate, public AudioRecordManagerDataSource {
public:
    QStringList steps;
    std::optional<QString> path; // the data source's answer

    void audioRecordManagerWillBeginRecord(AudioRecordManager&) override { steps << utf8("will begin"); }
    void audioRecordManagerDidBeginRecord(AudioRecordManager&) override { steps << utf8("did begin"); }
    void audioRecordManagerWillEndRecord(AudioRecordManager&) override { steps << utf8("will end"); }
    void audioRecordManagerDidEndRecord(AudioRecordManager&, const QString& file) override
    {
        steps << utf8("did end ") + file;
    }
    void audioRecordManagerFailed(AudioRecordManager&, const platform::Error& error) override
    {
        steps << QStringLiteral("failed %1 %2 %3").arg(error.domain).arg(error.code).arg(error.localizedDescription());
    }
    void audioRecorderDidBeginInterruption(AudioRecorder&) override { steps << utf8("interrupted"); }
    std::optional<QString> audioFilePathAtIndex(AudioRecordManager&, int index) override
    {
        return index == 0 ? path : std::nullopt;
    }
};

class AudioRecordManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log->path = dir.filePath(utf8("voice.wav"));
        manager->setDelegate(log);
        manager->setDataSource(log);
    }

    // Runs what the main queue holds now, the recorder's reports among them.
    static void drainMainQueue()
    {
        auto done = std::make_shared<bool>(false);
        platform::DispatchQueue::main()->async([done] { *done = true; });
        ASSERT_TRUE(testsupport::waitUntil([done] { return *done; }));
    }

    // Samples of a 440 Hz tone lasting the milliseconds, as a WAV-fed source gives them.
    void feedMilliseconds(int milliseconds)
    {
        const QString wav = dir.filePath(utf8("source.wav"));
        ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(milliseconds * 8, 440))));
        ASSERT_TRUE(devices.feedWav(wav));
    }

public: // the table of ReportsWhyARecordingCannotStart arranges them
    testsupport::TempDir dir;
    FakeAudioDevices devices;
    FakeAudioSession session;
    std::shared_ptr<StepLog> log = std::make_shared<StepLog>();
    std::shared_ptr<AudioRecordManager> manager = AudioRecordManager::create();
};

} // namespace

TEST_F(AudioRecordManagerTest, KeepsRecordingsOfAtLeastTheMinimumDuration)
{
    struct Case {
        int milliseconds;
        bool kept;
    };
    for (const Case c : {Case{900, false}, Case{999, false}, Case{1000, true}, Case{4321, true}}) {
        SCOPED_TRACE(c.milliseconds);
        log->steps.clear();
        manager->beginRecord();
        ASSERT_TRUE(devices.capturing());
        EXPECT_EQ(devices.capturedFormat().sampleRate, 8000);
        EXPECT_EQ(devices.capturedFormat().channels, 1);
        feedMilliseconds(c.milliseconds);
        manager->endRecord();
        drainMainQueue();

        const QString last = c.kept ? utf8("did end ") + log->path.value()
                                    : utf8("failed AudioRecordingErrorDomain 4 audio during too short.");
        // endRecord tells "will end" before stopping and again when the recorder reports.
        EXPECT_EQ(log->steps, QStringList({utf8("will begin"), utf8("did begin"), utf8("will end"), utf8("will end"), last}));
        EXPECT_EQ(manager->recorder(), nullptr);
        EXPECT_FALSE(devices.capturing());
        // Kept or not, the file holds exactly what the source gave.
        EXPECT_EQ(wavbytes::samples(log->path.value()).size(), c.milliseconds * kBytesPerSecond / 1000);
        EXPECT_EQ(AudioUtil::wavDuration(log->path.value()), c.milliseconds);
    }
    EXPECT_EQ(session.calls.mid(0, 2), QStringList({utf8("active"), utf8("category PlayAndRecord")}));
}

// A sound card hands over its samples a period at a time: what it still holds when the button
// is let go was spoken before, and the file keeps it, up to the maximum duration.
TEST_F(AudioRecordManagerTest, TheSamplesTheInputStillHoldsAtTheEndReachTheFile)
{
    const struct {
        int delivered;
        int held;
        qint64 kept;
    } cases[] = {{1000, 2000, 3000}, {20, 2980, 3000}, {119000, 3000, 120000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        log->steps.clear();
        manager->beginRecord();
        feedMilliseconds(c.delivered);
        devices.hold(wavbytes::tone(c.held * 8, 440));
        manager->endRecord();
        drainMainQueue();
        EXPECT_EQ(log->steps, QStringList({utf8("will begin"), utf8("did begin"), utf8("will end"), utf8("will end"),
                                           utf8("did end ") + log->path.value()}));
        EXPECT_EQ(AudioUtil::wavDuration(log->path.value()), c.kept);
        EXPECT_FALSE(devices.capturing());
    }
}

TEST_F(AudioRecordManagerTest, StopsByItselfAtTheMaximumDuration)
{
    manager->beginRecord();
    manager->setMaxDurtion(2); // ignored while recording
    feedMilliseconds(125000);
    drainMainQueue();
    EXPECT_EQ(log->steps, QStringList({utf8("will begin"), utf8("did begin"), utf8("will end"), utf8("did end ") + log->path.value()}));
    EXPECT_EQ(wavbytes::samples(log->path.value()).size(), 120 * kBytesPerSecond);
    EXPECT_FALSE(devices.capturing());

    // Set while idle, it limits the next recording.
    manager->setMaxDurtion(2);
    log->steps.clear();
    manager->beginRecord();
    feedMilliseconds(5000);
    drainMainQueue();
    EXPECT_EQ(log->steps.last(), utf8("did end ") + log->path.value());
    EXPECT_EQ(AudioUtil::wavDuration(log->path.value()), 2000);
}

TEST_F(AudioRecordManagerTest, CancelledRecordingEndsWithoutAVerdict)
{
    manager->beginRecord();
    feedMilliseconds(3000);
    manager->cancelRecord();
    EXPECT_TRUE(manager->isCanceled());
    feedMilliseconds(1000); // the input has stopped: nothing more arrives
    drainMainQueue();
    EXPECT_EQ(log->steps, QStringList({utf8("will begin"), utf8("did begin"), utf8("will end")}));
    EXPECT_EQ(manager->recorder(), nullptr);

    // The next recording starts afresh.
    manager->beginRecord();
    EXPECT_FALSE(manager->isCanceled());
    EXPECT_NE(manager->recorder(), nullptr);
}

TEST_F(AudioRecordManagerTest, BeginningWhileRecordingChangesNothing)
{
    manager->beginRecord();
    AudioRecorder* const recorder = manager->recorder();
    ASSERT_NE(recorder, nullptr);
    log->path = dir.filePath(utf8("other.wav"));
    manager->beginRecord();
    manager->setAudioFilePath(utf8("/elsewhere.wav"));
    manager->setMinDurtion(0.1);
    EXPECT_EQ(manager->recorder(), recorder);
    EXPECT_EQ(manager->audioFilePath(), dir.filePath(utf8("voice.wav")));
    EXPECT_EQ(manager->minDurtion(), 1.0);
    EXPECT_EQ(log->steps, QStringList({utf8("will begin"), utf8("did begin")}));
}

TEST_F(AudioRecordManagerTest, ReportsWhyARecordingCannotStart)
{
    struct Case {
        const char* name;
        std::function<void(AudioRecordManagerTest&)> arrange;
        QStringList steps;
    };
    const QString begin = utf8("will begin");
    const Case cases[] = {
        {"no microphone", [](AudioRecordManagerTest& t) { t.devices.input = false; },
         {begin, utf8("failed AudioRecordingErrorDomain 0 not found mic device.")}},
        {"microphone refused",
         [](AudioRecordManagerTest& t) { t.session.permission = FakeAudioSession::Permission::Refused; },
         {begin, utf8("failed AudioRecordingErrorDomain 1 access mic device failed.")}},
        {"the session cannot be activated", [](AudioRecordManagerTest& t) { t.session.activationFails = true; },
         {begin}},
        {"no file to record to", [](AudioRecordManagerTest& t) { t.log->path = QString(); },
         {begin, utf8("failed AudioRecordingErrorDomain 2 No file to record to")}},
        {"a folder that cannot be made",
         [](AudioRecordManagerTest& t) { t.log->path = utf8("/proc/no/such/voice.wav"); },
         {begin, utf8("failed AudioRecordingErrorDomain 2 The file /proc/no/such/voice.wav cannot be created")}},
        {"the input does not start",
         [](AudioRecordManagerTest& t) {
             t.devices.startFailure = platform::Error::make(utf8("FakeAudio"), 5, utf8("device busy"));
         },
         {begin, utf8("failed AudioRecordingErrorDomain 2 device busy")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.input = true;
        devices.startFailure.reset();
        session.activationFails = false;
        session.permission = FakeAudioSession::Permission::Granted;
        log->path = dir.filePath(utf8("voice.wav"));
        log->steps.clear();
        c.arrange(*this);
        manager->beginRecord();
        EXPECT_EQ(log->steps, c.steps);
        EXPECT_EQ(manager->recorder(), nullptr);
        EXPECT_FALSE(devices.capturing());
    }
}

TEST_F(AudioRecordManagerTest, MissingFileAfterTheRecordingIsReported)
{
    manager->beginRecord();
    feedMilliseconds(1500);
    manager->endRecord();
    ASSERT_TRUE(QFile::remove(log->path.value())); // before the recorder's report arrives
    drainMainQueue();
    EXPECT_EQ(log->steps.last(), utf8("failed AudioRecordingErrorDomain 3 audio file exist already."));
}

TEST_F(AudioRecordManagerTest, AFailingInputEndsTheRecordingWithoutAVerdict)
{
    manager->beginRecord();
    feedMilliseconds(1500);
    devices.failInput();
    drainMainQueue();
    EXPECT_EQ(log->steps, QStringList({utf8("will begin"), utf8("did begin"), utf8("will end")}));
    EXPECT_EQ(manager->recorder(), nullptr);
}

TEST_F(AudioRecordManagerTest, InterruptedRecordingIsKeptOnRequest)
{
    session.interrupt(AudioSession::kInterruptionBegan); // idle: nobody to tell
    manager->beginRecord();
    feedMilliseconds(1200);
    session.interrupt(AudioSession::kInterruptionEnded);
    session.interrupt(AudioSession::kInterruptionBegan);
    EXPECT_EQ(log->steps.last(), utf8("interrupted"));

    // The overlay pauses the recorder, then keeps what was recorded before the interruption.
    manager->recorder()->pause();
    feedMilliseconds(800);
    manager->processAudioEndInterrupt(*manager->recorder(), true);
    drainMainQueue();
    EXPECT_EQ(log->steps, QStringList({utf8("will begin"), utf8("did begin"), utf8("interrupted"), utf8("will end"),
                                       utf8("did end ") + log->path.value()}));
    EXPECT_EQ(AudioUtil::wavDuration(log->path.value()), 1200);
}

TEST_F(AudioRecordManagerTest, WithoutADataSourceEachRecordingGetsANewFile)
{
    manager->setDataSource({});
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        manager->beginRecord();
        feedMilliseconds(1000);
        manager->endRecord();
        drainMainQueue();
        files << manager->audioFilePath();
        EXPECT_EQ(log->steps.last(), utf8("did end ") + files.last());
    }
    EXPECT_NE(files[0], files[1]);
    EXPECT_TRUE(QFile::exists(files[0]));
    EXPECT_TRUE(QFile::exists(files[1]));
}

TEST_F(AudioRecordManagerTest, RecorderMetersTheLevelAndPauses)
{
    manager->beginRecord();
    AudioRecorder& recorder = *manager->recorder();
    EXPECT_TRUE(recorder.isMeteringEnabled());
    feedMilliseconds(1000); // a sine of amplitude 8000
    recorder.updateMeters();
    EXPECT_NEAR(recorder.peakPowerForChannel(0), 20 * std::log10(8000.0 / 32768), 0.1);
    EXPECT_NEAR(recorder.averagePowerForChannel(0), 20 * std::log10(8000.0 / std::sqrt(2.0) / 32768), 0.1);
    recorder.updateMeters(); // nothing new: silence
    EXPECT_EQ(recorder.averagePowerForChannel(0), AudioRecorder::kSilence);

    recorder.pause();
    EXPECT_FALSE(recorder.isRecording());
    feedMilliseconds(500);
    recorder.record();
    feedMilliseconds(250);
    EXPECT_DOUBLE_EQ(recorder.currentTime(), 1.25);
}

TEST_F(AudioRecordManagerTest, MicrophonePermission)
{
    using Permission = FakeAudioSession::Permission;
    const std::pair<Permission, bool> cases[] = {
        {Permission::Granted, true},
        {Permission::Refused, false},
        {Permission::AskedLater, true}, // not refused by the time the request returns
        {Permission::NotOffered, true},
    };
    for (const auto& [permission, allowed] : cases) {
        session.permission = permission;
        EXPECT_EQ(canRecord(), allowed) << int(permission);
    }
}

TEST_F(AudioRecordManagerTest, SharedRecordingConvertsToTheFixedAmrPath)
{
    AudioRecordManager& shared = AudioRecordManager::shareManager();
    EXPECT_EQ(&shared, &AudioRecordManager::shareManager());
    shared.setAudioFilePath(dir.filePath(utf8("last.wav")));
    ASSERT_TRUE(wavbytes::write(shared.audioFilePath(), wavbytes::riff({}, wavbytes::tone(3200, 440))));
    ASSERT_TRUE(AudioUtil::convertToAmr());
    EXPECT_EQ(QFile(AudioUtil::amrFilePath()).size(), 6 + 20 * 32);
}
