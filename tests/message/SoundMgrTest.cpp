// New-message sounds and vibration on the virtual clock, through a recording player.
#include "MessageTestEnvironment.h"

#include "message/sound/SoundMgr.h"
#include "message/sound/SoundPlayer.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/LogRecorder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records what it is asked to play; a sound ends when the test says so.
class RecordingPlayer final : public SoundPlayer {
public:
    void play(const QString& path, std::function<void()> finished) override
    {
        played.append(QFileInfo(path).fileName());
        m_finish = std::move(finished);
    }
    void vibrate() override { ++vibrations; }

    void finishSound()
    {
        if (m_finish)
            std::exchange(m_finish, nullptr)();
    }

    QStringList played;
    int vibrations = 0;

private:
    std::function<void()> m_finish;
};

class SoundMgrTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        SoundPlayer::install(player);
        CurUserInfo& user = CurUserInfo::instance();
        user.setBSilent(false);
        user.setBVibra(true);
        user.setBVoiceChat(true);
        user.setBVibraMsg(true);
        user.setBVoiceGroup(false);
        user.setBVibraGroup(false);
    }

    void TearDown() override
    {
        SoundPlayer::install(nullptr);
        MessageTestEnvironment::TearDown();
    }

    // Runs the decisions queued on the main thread.
    static void runMain() { QCoreApplication::processEvents(); }

    // A one-to-one message arrives and its sound ends at once.
    void chatMessageArrives()
    {
        sounds.playChatMsgSoundAndVibrate();
        runMain();
        player->finishSound();
    }

    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    SoundMgr& sounds = SoundMgr::instance();
};

TEST_F(SoundMgrTest, ABurstWithinTwoSecondsGivesOneSoundAndOneVibration)
{
    for (int i = 0; i < 10; ++i) {
        chatMessageArrives();
        clock->advance(std::chrono::milliseconds(150));
    }
    EXPECT_EQ(player->played, QStringList{u"breeding.wav"_s});
    EXPECT_EQ(player->vibrations, 1);
}

TEST_F(SoundMgrTest, TwoSecondsAreStillThrottledAndTwoPointOnePlay)
{
    chatMessageArrives();
    clock->advance(std::chrono::milliseconds(2000));
    chatMessageArrives();
    EXPECT_EQ(player->played.size(), 1);
    EXPECT_EQ(player->vibrations, 1);
    clock->advance(std::chrono::milliseconds(100));
    chatMessageArrives();
    EXPECT_EQ(player->played.size(), 2);
    EXPECT_EQ(player->vibrations, 2);
}

TEST_F(SoundMgrTest, SwitchesDecidePerKind)
{
    struct Case {
        const char* name;
        bool silent;
        std::function<void()> messageArrives;
        int sounds;
        int vibrations;
    };
    const Case cases[] = {
        {"silent, vibrating", true, [] { SoundMgr::instance().playChatMsgSoundAndVibrate(); }, 0, 1},
        {"group switched off", false, [] { SoundMgr::instance().playGroupMsgSoundAndVibrate(); }, 0, 0},
        {"one-to-one switched on", false, [] { SoundMgr::instance().playChatMsgSoundAndVibrate(); }, 1, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        player->played.clear();
        player->vibrations = 0;
        CurUserInfo::instance().setBSilent(row.silent);
        row.messageArrives();
        runMain();
        player->finishSound();
        EXPECT_EQ(player->played.size(), row.sounds);
        EXPECT_EQ(player->vibrations, row.vibrations);
        clock->advance(std::chrono::milliseconds(2100));
    }
}

TEST_F(SoundMgrTest, ThrottlesAreIndependentAndAPlayingSoundDropsRequests)
{
    sounds.playNewMessageSound();
    clock->advance(std::chrono::milliseconds(1000));
    sounds.playVibrate();
    EXPECT_EQ(player->vibrations, 1) << "the vibration passes while the sound is throttled";
    EXPECT_TRUE(sounds.isPlaying());
    clock->advance(std::chrono::milliseconds(1500));
    sounds.playNewMessageSound();
    EXPECT_EQ(player->played.size(), 1) << "a request while a sound plays is dropped";
    player->finishSound();
    EXPECT_FALSE(sounds.isPlaying());
    sounds.playSound(u"end.wav"_s);
    EXPECT_EQ(player->played.last(), u"end.wav"_s);
}

TEST_F(SoundMgrTest, AMissingFileIsLoggedAndPlaysNothing)
{
    testsupport::LogRecorder log;
    sounds.playSound(u"missing.wav"_s);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"sound file not exist: "_s));
    EXPECT_FALSE(sounds.isPlaying());
    EXPECT_TRUE(player->played.isEmpty());
    sounds.playSound(u"../../Info.plist"_s);
    EXPECT_TRUE(player->played.isEmpty()) << "a name never leaves the folder";
}

} // namespace
