#include "../TestText.h"
#include "FakeAudio.h"

#include "foundation/audio/AudioPlayManager.h"
#include "foundation/category/DeviceExt.h"

#include <gtest/gtest.h>

namespace {

class PlayLog final : public AudioPlayManagerDelegate {
public:
    QStringList events;
    void audioPlayManagerEndInterruption(AudioPlayManager&) override { events << utf8("interruption ended"); }
    void audioPlayManagerDidFinishPlaying(AudioPlayManager&, bool successfully) override
    {
        events << (successfully ? utf8("finished") : utf8("failed"));
    }
};

class AudioPlayManagerTest : public ::testing::Test {
protected:
    FakeAudioDevices devices;
    FakeAudioSession session;
    FakeProximitySensor sensor;
    std::shared_ptr<PlayLog> log = std::make_shared<PlayLog>();
};

} // namespace

TEST_F(AudioPlayManagerTest, PlaysThroughTheSpeakerUnlessHeadphonesAreIn)
{
    struct Case {
        std::optional<QString> route;
        bool headphones;
    };
    const Case cases[] = {
        {utf8("Headphone"), true},
        {utf8("HeadsetInOut"), true},
        {utf8("Speaker"), false},
        {utf8("ReceiverAndMicrophone"), false},
        {std::nullopt, false}, // the route can't be read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route.value_or(utf8("(none)")).toStdString());
        session.route = c.route;
        session.calls.clear();
        EXPECT_EQ(isHeadphone(), c.headphones);
        AudioPlayManager player;
        player.playAudio(utf8("/voices/a.wav"));
        QStringList expected{utf8("active"), utf8("category PlayAndRecord")};
        if (!c.headphones)
            expected << utf8("speaker");
        EXPECT_EQ(session.calls, expected);
        EXPECT_TRUE(player.isPlaying());
        EXPECT_EQ(devices.playing(), utf8("/voices/a.wav"));
    }
}

TEST_F(AudioPlayManagerTest, HoldingThePhoneToTheEarMovesPlaybackToTheEarpiece)
{
    AudioPlayManager player;
    EXPECT_TRUE(sensor.isMonitoringEnabled());
    player.playAudio(utf8("/voices/a.wav"));
    session.calls.clear();
    sensor.holdToEar(true);
    EXPECT_EQ(session.category(), AudioSession::Category::PlayAndRecord);
    sensor.holdToEar(false);
    EXPECT_EQ(session.category(), AudioSession::Category::Playback);
    EXPECT_EQ(session.calls, QStringList({utf8("category PlayAndRecord"), utf8("category Playback")}));
}

TEST_F(AudioPlayManagerTest, WithoutASensorNothingFollowsProximity)
{
    FakeProximitySensor none(false);
    AudioPlayManager player;
    EXPECT_FALSE(none.isMonitoringEnabled());
    session.calls.clear();
    none.holdToEar(true);
    platform::NotificationCenter::defaultCenter().post(ProximitySensor::kStateDidChangeNotification);
    EXPECT_TRUE(session.calls.isEmpty());
}

TEST_F(AudioPlayManagerTest, TheLastPlayerManagerSwitchesTheSensorOff)
{
    auto first = std::make_unique<AudioPlayManager>();
    auto second = std::make_unique<AudioPlayManager>();
    first.reset();
    EXPECT_TRUE(sensor.isMonitoringEnabled());
    second.reset();
    EXPECT_FALSE(sensor.isMonitoringEnabled());
    // A manager gone no longer follows the sensor.
    session.calls.clear();
    platform::NotificationCenter::defaultCenter().post(ProximitySensor::kStateDidChangeNotification);
    EXPECT_TRUE(session.calls.isEmpty());
}

TEST_F(AudioPlayManagerTest, EndOfFileAndInterruptionReleaseThePlayer)
{
    AudioPlayManager player;
    player.setDelegate(log);
    for (const bool successfully : {true, false}) {
        player.playAudio(utf8("/voices/a.wav"));
        devices.finishPlaying(successfully);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(devices.playerExists());
    }
    player.playAudio(utf8("/voices/b.wav"));
    devices.endInterruption();
    EXPECT_FALSE(devices.playerExists());
    EXPECT_EQ(log->events, QStringList({utf8("finished"), utf8("failed"), utf8("interruption ended")}));
}

TEST_F(AudioPlayManagerTest, ANewFileReplacesThePlayingOne)
{
    AudioPlayManager player;
    player.playAudio(utf8("/voices/a.wav"));
    player.playAudio(utf8("/voices/b.wav"));
    EXPECT_EQ(devices.played, QStringList({utf8("/voices/a.wav"), utf8("/voices/b.wav")}));
    EXPECT_EQ(devices.playing(), utf8("/voices/b.wav"));
    player.stopPlayAudio();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(devices.playerExists());
}

TEST_F(AudioPlayManagerTest, PlaybackFailuresAreSilent)
{
    AudioPlayManager player;
    player.setDelegate(log);

    session.activationFails = true;
    player.playAudio(utf8("/voices/a.wav"));
    EXPECT_TRUE(devices.played.isEmpty());
    session.activationFails = false;

    devices.prepareFails = true;
    player.playAudio(utf8("/voices/a.wav"));
    EXPECT_FALSE(devices.playerExists());
    devices.prepareFails = false;

    devices.playFails = true;
    player.playAudio(utf8("/voices/a.wav"));
    EXPECT_FALSE(devices.playerExists());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log->events.isEmpty());
}

TEST_F(AudioPlayManagerTest, DefaultMachineHasNoSoundButFailsQuietly)
{
    // The defaults of a machine without sound devices, as the backend-free tests see them.
    AudioDevices::install(nullptr);
    ProximitySensor::install(nullptr);
    AudioPlayManager player;
    player.playAudio(utf8("/voices/a.wav"));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(AudioDevices::current()->hasDefaultInput());
}

TEST(FakeAudioDevicesTest, APlayerStoppedAfterTheDevicesAreGoneTouchesNothingOfThem)
{
    // As a screen released after its test stops its player: the test's fake devices went first.
    FakeAudioSession session;
    FakeProximitySensor sensor;
    AudioPlayManager player;
    {
        FakeAudioDevices devices;
        player.playAudio(utf8("/voices/a.wav"));
        ASSERT_TRUE(devices.playerExists());
    }
    player.stopPlayAudio();
    EXPECT_FALSE(player.isPlaying());
}
