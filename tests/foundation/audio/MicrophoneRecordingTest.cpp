// The shared recorder fed by a microphone as Qt Multimedia gives one (FakeMicrophone): through
// the application's own adapters, a hold becomes a file of the hold's length, whether the input
// hands its samples over every 50 ms or in two-second bursts after a two-second start, and the
// time shown while recording follows the hold, not the bursts.
#include "FakeAudio.h"
#include "FakeMicrophone.h"
#include "WavBytes.h"

#include "foundation/audio/AudioRecordManager.h"
#include "foundation/audio/AudioUtil.h"

#include "platform/DispatchQueue.h"

#include "testsupport/TempDir.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class Kept final : public AudioRecordManagerDelegate, public AudioRecordManagerDataSource {
public:
    QString path;
    std::optional<QString> kept;
    std::optional<qint64> failure;

    void clear()
    {
        kept.reset();
        failure.reset();
    }
    void audioRecordManagerDidEndRecord(AudioRecordManager&, const QString& file) override { kept = file; }
    void audioRecordManagerFailed(AudioRecordManager&, const platform::Error& error) override { failure = error.code; }
    std::optional<QString> audioFilePathAtIndex(AudioRecordManager&, int) override { return path; }
};

class MicrophoneRecordingTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        kept->path = dir.filePath(u"voice.wav"_s);
        manager->setDelegate(kept);
        manager->setDataSource(kept);
    }

    // The clock moves as the event loop would turn: in steps of 10 ms.
    void hold(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 10ms) {
            clock->advance(std::min(10ms, duration - done));
            QCoreApplication::processEvents();
        }
    }
    // Runs the main queue until the recorder has reported.
    bool reported()
    {
        return testsupport::waitUntil([&] { return kept->kept || kept->failure; });
    }

    testsupport::TempDir dir;
    FakeAudioSession session;
    std::shared_ptr<Kept> kept = std::make_shared<Kept>();
    std::shared_ptr<AudioRecordManager> manager = AudioRecordManager::create();
};

TEST_F(MicrophoneRecordingTest, AHoldBecomesAFileOfItsLengthHoweverTheInputDeliversIt)
{
    struct Case {
        const char* input;
        FakeMicrophone::Timing timing;
        std::chrono::milliseconds hold;
    };
    const FakeMicrophone::Timing bursts{2000ms, 2000ms};
    const FakeMicrophone::Timing periods{50ms, 50ms};
    const Case cases[] = {
        {"bursts", bursts, 1500ms}, // released before the first burst
        {"bursts", bursts, 3000ms},
        {"bursts", bursts, 4000ms}, // released as the second burst is due
        {"bursts", bursts, 6240ms},
        {"periods", periods, 3000ms},
        {"periods", periods, 6240ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " " << c.hold.count() << " ms");
        kept->clear();
        FakeMicrophone microphone(c.timing);
        manager->beginRecord();
        ASSERT_TRUE(microphone.capturing());
        hold(c.hold);
        manager->endRecord();
        ASSERT_TRUE(reported());
        if (!kept->kept) {
            ADD_FAILURE() << "refused with code " << kept->failure.value_or(-1);
            continue;
        }
        EXPECT_EQ(AudioUtil::wavDuration(*kept->kept), c.hold.count());
        EXPECT_TRUE(wavbytes::samples(*kept->kept) == wavbytes::tone(int(c.hold.count() * 8), 440)) << "the tone whole, from its start";
        EXPECT_FALSE(microphone.capturing());
    }
}

TEST_F(MicrophoneRecordingTest, TheRecordedTimeFollowsTheHoldWhileSamplesComeInBursts)
{
    FakeMicrophone microphone;
    manager->beginRecord();
    AudioRecorder* recorder = manager->recorder();
    ASSERT_TRUE(recorder);
    hold(1000ms);
    EXPECT_DOUBLE_EQ(recorder->currentTime(), 1.0) << "nothing delivered yet";
    hold(2000ms);
    EXPECT_DOUBLE_EQ(recorder->currentTime(), 3.0) << "two seconds delivered, three recorded";
    recorder->pause();
    hold(1000ms);
    recorder->record();
    hold(500ms);
    EXPECT_DOUBLE_EQ(recorder->currentTime(), 3.5) << "the paused second left out";
    manager->cancelRecord();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !manager->recorder(); }));
}

} // namespace
