#include "foundation_sdk/audio/ZEBAudioConverter.h"
#include "foundation_sdk/audio/ZEBAudioRecorder.h"
#include "foundation_sdk/audio/ZEBAudioUtility.h"

#include "FakeAudio.h"
#include "WavBytes.h"
#include "platform/Sandbox.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Finished {
    std::optional<QString> filePath;
    std::optional<platform::Error> error;
};

struct RecordingDelegate : ZEBAudioRecorderDelegate {
    void audioRecorderDidBeginRecord(ZEBAudioRecorder&) override { ++begun; }
    void audioRecorderDidFinishRecording(ZEBAudioRecorder&, const std::optional<QString>& filePath,
                                         const std::optional<platform::Error>& error) override
    {
        finished.push_back({filePath, error});
    }
    void audioRecorderDidBeginInterruption(ZEBAudioRecorder&) override { interruptions << QStringLiteral("began"); }
    void audioRecorderDidEndInterruption(ZEBAudioRecorder&) override { interruptions << QStringLiteral("ended"); }

    int begun = 0;
    std::vector<Finished> finished;
    QStringList interruptions;
};

class ZEBAudioRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { recorder->setDelegate(delegate); }
    void TearDown() override { ZEBAudioRecorder::resetSharedInstance(); }

    // Records `bytes` of samples and stops; the finish report.
    Finished recordAndStop(qsizetype bytes)
    {
        const size_t before = delegate->finished.size();
        platform::Error error;
        EXPECT_TRUE(recorder->recordWithError(&error)) << error.localizedDescription().toStdString();
        devices.feed(wavbytes::tone(int(bytes / 2), 300));
        recorder->stop();
        EXPECT_TRUE(testsupport::waitUntil([&] { return delegate->finished.size() > before; }));
        return delegate->finished.empty() ? Finished{} : delegate->finished.back();
    }

    testsupport::TempSandbox sandbox;
    FakeAudioDevices devices;
    FakeAudioSession session;
    std::shared_ptr<ZEBAudioRecorder> recorder = ZEBAudioRecorder::sharedInstance();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

} // namespace

TEST_F(ZEBAudioRecorderTest, DurationsKeepTheirBounds)
{
    EXPECT_EQ(recorder, ZEBAudioRecorder::sharedInstance());
    recorder->setMinimumDuration(0.5);
    EXPECT_EQ(recorder->minimumDuration(), 1.0);
    recorder->setMaximumDuration(0.5);
    EXPECT_EQ(recorder->maximumDuration(), 120.0);
    recorder->setMinimumDuration(2);
    recorder->setMaximumDuration(1.5);
    EXPECT_EQ(recorder->maximumDuration(), 120.0);
    recorder->setMaximumDuration(60);
    EXPECT_EQ(recorder->maximumDuration(), 60.0);

    EXPECT_EQ(recorder->audioDirectory(), platform::Sandbox::documentsDirectory() + u"/AudioTmp");
    EXPECT_TRUE(QFileInfo(recorder->audioDirectory()).isDir());
    EXPECT_EQ(recorder->recordSetting().value(QStringLiteral("AVFormatIDKey")).toUInt(), 1819304813u);
    EXPECT_EQ(recorder->recordSetting().value(QStringLiteral("AVSampleRateKey")), 8000);
    EXPECT_TRUE(recorder->uniqueFilePathWithExtension(QStringLiteral("wav")).contains(QRegularExpression(
        QStringLiteral("/AudioTmp/\\d+_\\d{6}\\.wav$"))));
}

TEST_F(ZEBAudioRecorderTest, ARecordingOfTheMinimumOrLessIsTooShortButKept)
{
    struct Case {
        qsizetype bytes;
        bool tooShort;
    };
    for (const Case& c : {Case{16000, true}, Case{19200, false}, Case{8000, true}}) {
        const Finished finished = recordAndStop(c.bytes);
        ASSERT_TRUE(finished.filePath.has_value()) << c.bytes;
        EXPECT_EQ(*finished.filePath, recorder->latestFilePath());
        EXPECT_EQ(QFileInfo(*finished.filePath).size(), 44 + c.bytes);
        EXPECT_EQ(finished.error.has_value(), c.tooShort) << c.bytes;
        if (finished.error) {
            EXPECT_EQ(finished.error->code, ZEBAudioRecorder::kTooShort);
            EXPECT_EQ(finished.error->localizedDescription(), u"Audio duration is too short.");
        }
    }
    EXPECT_EQ(delegate->begun, 3);
    // An empty recording has no length to judge.
    EXPECT_FALSE(recordAndStop(0).error.has_value());
}

TEST_F(ZEBAudioRecorderTest, RecordingIsRefusedWithItsCode)
{
    platform::Error error;
    ASSERT_TRUE(recorder->recordWithError(&error));
    EXPECT_FALSE(recorder->recordWithError(&error));
    EXPECT_EQ(error.code, ZEBAudioRecorder::kAlreadyRecording);
    EXPECT_EQ(error.domain, kZEBAudioRecorderErrorDomain);
    EXPECT_EQ(error.localizedDescription(), u"Microphone is already working.");
    recorder->cancel();
    EXPECT_FALSE(QFileInfo::exists(recorder->latestFilePath()));

    devices.input = false;
    EXPECT_FALSE(recorder->recordWithError(&error));
    EXPECT_EQ(error.code, ZEBAudioRecorder::kNoMicrophone);
    devices.input = true;
    session.permission = FakeAudioSession::Permission::Refused;
    EXPECT_FALSE(recorder->recordWithError(&error));
    EXPECT_EQ(error.code, ZEBAudioRecorder::kMicrophoneRefused);
    EXPECT_EQ(error.localizedDescription(), u"Can't access microphone.");
}

TEST_F(ZEBAudioRecorderTest, LiveConversionFollowsTheRecordingToItsEnd)
{
    std::optional<std::optional<QString>> converted;
    std::optional<platform::Error> conversionError;
    ASSERT_TRUE(recorder->recordWithError(nullptr, [&](const auto& amrPath, const auto& error) {
        converted = amrPath;
        conversionError = error;
    }));
    EXPECT_TRUE(recorder->isConverting());
    EXPECT_TRUE(zeb_isRecordingActive());
    // The source writes 2 s in 20-ms chunks, the event loop turning in between.
    const QByteArray samples = wavbytes::tone(16000, 300);
    for (qsizetype at = 0; at < samples.size(); at += 3200) {
        devices.feed(samples.mid(at, 3200));
        testsupport::spinFor(std::chrono::milliseconds(5));
    }
    recorder->stop();
    EXPECT_FALSE(zeb_isRecordingActive());

    // A new recording waits for the conversion.
    platform::Error error;
    EXPECT_FALSE(recorder->recordWithError(&error));
    EXPECT_EQ(error.code, ZEBAudioRecorder::kStillConverting);

    ASSERT_TRUE(testsupport::waitUntil([&] { return converted.has_value(); }));
    EXPECT_FALSE(recorder->isConverting());
    ASSERT_TRUE(converted->has_value()) << conversionError->localizedDescription().toStdString();
    const QString offlineAmr = recorder->audioDirectory() + u"/offline.amr";
    // The refused recording left the latest file as it was.
    const int offlineFrames = zeb_convertWavToAmr(recorder->latestFilePath(), offlineAmr, nullptr);
    EXPECT_EQ(offlineFrames, 100);
    EXPECT_EQ(wavbytes::read(**converted), wavbytes::read(offlineAmr));
}

TEST_F(ZEBAudioRecorderTest, ALiveConversionEndsWhenItsRecorderGoes)
{
    bool called = false;
    ASSERT_TRUE(recorder->recordWithError(nullptr, [&](const auto&, const auto&) { called = true; }));
    devices.feed(wavbytes::tone(3200, 300));
    recorder.reset();
    ZEBAudioRecorder::resetSharedInstance();
    EXPECT_FALSE(zeb_isRecordingActive());
    EXPECT_TRUE(testsupport::waitUntil([&] { return called; }));
}

TEST_F(ZEBAudioRecorderTest, InterruptionsReachTheDelegateWhileARecorderExists)
{
    session.interrupt(AudioSession::kInterruptionBegan);
    EXPECT_TRUE(delegate->interruptions.isEmpty());
    ASSERT_TRUE(recorder->recordWithError());
    session.interrupt(AudioSession::kInterruptionBegan);
    session.interrupt(AudioSession::kInterruptionEnded);
    EXPECT_EQ(delegate->interruptions, (QStringList{QStringLiteral("began"), QStringLiteral("ended")}));
    EXPECT_TRUE(recorder->isRecording());

    // A delegate gone hears nothing more.
    delegate.reset();
    recorder->stop();
    testsupport::spinFor(std::chrono::milliseconds(20));
}
