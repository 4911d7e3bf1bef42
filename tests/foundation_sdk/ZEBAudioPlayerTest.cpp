#include "foundation_sdk/audio/ZEBAudioPlayer.h"

#include "FakeAudio.h"
#include "WavBytes.h"
#include "testsupport/TempDir.h"
#include "testsupport/VirtualClockTest.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct PlayingDelegate : ZEBAudioPlayerDelegate {
    void audioPlayerDidFinishPlaying(ZEBAudioPlayer&, bool success) override { finished.push_back(success); }
    std::vector<bool> finished;
};

class ZEBAudioPlayerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        ASSERT_TRUE(wavbytes::write(sound, wavbytes::riff({}, wavbytes::tone(12000, 300)))); // 1.5 s
        player->setDelegate(listener);
    }
    void TearDown() override
    {
        ZEBAudioPlayer::resetSharedInstance();
        VirtualClockTest::TearDown();
    }

    // Prepares the sound; false (with the reason printed) when it cannot.
    bool prepare()
    {
        platform::Error error;
        const bool prepared = player->setURL(sound, &error);
        EXPECT_TRUE(prepared) << error.localizedDescription().toStdString();
        return prepared;
    }

    testsupport::TempDir dir;
    const QString sound = dir.path() + u"/sound.wav";
    FakeAudioDevices devices;
    FakeAudioSession session;
    std::shared_ptr<ZEBAudioPlayer> player = ZEBAudioPlayer::sharedInstance();
    std::shared_ptr<PlayingDelegate> listener = std::make_shared<PlayingDelegate>();
};

} // namespace

TEST_F(ZEBAudioPlayerTest, UsesTheLoudspeakerUnlessAHeadsetIsPluggedIn)
{
    struct Case {
        const char* route;
        bool speaker;
    };
    for (const Case& c : {Case{"Speaker", true}, Case{"Headphone", false}}) {
        session.route = QString::fromLatin1(c.route);
        session.calls.clear();
        platform::Error error;
        ASSERT_TRUE(player->playAudioWithURL(sound, &error)) << error.localizedDescription().toStdString();
        EXPECT_EQ(session.calls.contains(QStringLiteral("speaker")), c.speaker) << c.route;
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(devices.playing(), sound);
        EXPECT_EQ(player->duration(), 1.5);
    }
    devices.finishPlaying(true);
    EXPECT_EQ(listener->finished, std::vector<bool>{true});

    platform::Error error;
    EXPECT_FALSE(player->playAudioWithURL(dir.path() + u"/missing.wav", &error));
    EXPECT_EQ(error.domain, kZEBAudioPlayerErrorDomain);
    EXPECT_EQ(player->duration(), 0);
}

TEST_F(ZEBAudioPlayerTest, PausesAndMovesWithinTheSound)
{
    EXPECT_EQ(player->currentTime(), 0) << "no sound yet";
    EXPECT_FALSE(player->play());
    player->setCurrentTime(1);
    player->pause();
    EXPECT_EQ(player->currentTime(), 0);

    ASSERT_TRUE(prepare());
    ASSERT_TRUE(player->play());
    devices.movePlayback(0.4);
    EXPECT_EQ(player->currentTime(), 0.4) << "read from the device";

    player->pause();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(devices.playing(), QString());
    EXPECT_EQ(player->currentTime(), 0.4) << "a pause holds the position";

    player->setCurrentTime(1.2);
    EXPECT_EQ(devices.playbackPosition(), 1.2);
    ASSERT_TRUE(player->play());
    EXPECT_EQ(devices.playing(), sound);
    EXPECT_EQ(player->currentTime(), 1.2) << "playing goes on from there";

    player->setCurrentTime(-3);
    EXPECT_EQ(player->currentTime(), 0) << "before the start is the start";

    devices.movePlayback(0.9);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->currentTime(), 0) << "a stop goes back to the start";
}

TEST_F(ZEBAudioPlayerTest, PlaysAtATimeOnTheSharedClock)
{
    EXPECT_FALSE(player->playAtTime(clock->monotonic())) << "no sound yet";

    struct Case {
        std::chrono::milliseconds fromNow;
        bool playsAtOnce;
    };
    for (const Case& c : {Case{-100ms, true}, Case{0ms, true}, Case{500ms, false}}) {
        ASSERT_TRUE(prepare());
        ASSERT_TRUE(player->playAtTime(clock->monotonic() + c.fromNow)) << c.fromNow.count();
        EXPECT_EQ(player->isPlaying(), c.playsAtOnce) << c.fromNow.count();
        if (!c.playsAtOnce) {
            clock->advance(c.fromNow - 1ms);
            EXPECT_FALSE(player->isPlaying()) << c.fromNow.count();
            clock->advance(1ms);
        }
        EXPECT_TRUE(player->isPlaying()) << c.fromNow.count();
        EXPECT_EQ(devices.playing(), sound);
    }
    EXPECT_TRUE(listener->finished.empty());
}

TEST_F(ZEBAudioPlayerTest, AStartToComeIsCalledOffOrReportedWhenItFails)
{
    struct Case {
        const char* name;
        std::function<void(ZEBAudioPlayer&)> callOff;
    };
    const Case cases[] = {
        {"pause", [](ZEBAudioPlayer& p) { p.pause(); }},
        {"stop", [](ZEBAudioPlayer& p) { p.stop(); }},
        {"a new sound", [this](ZEBAudioPlayer& p) { EXPECT_TRUE(p.setURL(sound)); }},
        {"a later start", [this](ZEBAudioPlayer& p) { EXPECT_TRUE(p.playAtTime(clock->monotonic() + 2s)); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(prepare());
        ASSERT_TRUE(player->playAtTime(clock->monotonic() + 1s));
        c.callOff(*player);
        clock->advance(1s);
        EXPECT_FALSE(player->isPlaying()) << c.name;
    }
    clock->advance(1s);
    EXPECT_TRUE(player->isPlaying()) << "the later start stands";
    EXPECT_TRUE(listener->finished.empty());

    ASSERT_TRUE(prepare());
    ASSERT_TRUE(player->playAtTime(clock->monotonic() + 1s));
    devices.playFails = true;
    clock->advance(1s);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(listener->finished, std::vector<bool>{false});
}

TEST_F(ZEBAudioPlayerTest, SwitchesTheOutputAndAnswersTheRouting)
{
    struct Case {
        bool loudspeaker;
        bool routingFails;
        const char* route;
    };
    for (const Case& c : {Case{true, false, "speaker"}, Case{false, false, "default route"},
                          Case{true, true, "speaker"}, Case{false, true, "default route"}}) {
        session.calls.clear();
        session.routingFails = c.routingFails;
        platform::Error error;
        EXPECT_EQ(player->switchToOutputType(c.loudspeaker, &error), !c.routingFails) << c.route;
        EXPECT_EQ(session.calls, QStringList({QStringLiteral("category PlayAndRecord"), QString::fromLatin1(c.route)}));
        EXPECT_EQ(session.category(), AudioSession::Category::PlayAndRecord);
        EXPECT_EQ(error.domain, c.routingFails ? kZEBAudioPlayerErrorDomain : QString()) << c.route;
    }
}
