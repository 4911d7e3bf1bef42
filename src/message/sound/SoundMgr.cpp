#include "message/sound/SoundMgr.h"

#include "message/sound/SoundPlayer.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QFileInfo>

SoundMgr& SoundMgr::instance()
{
    static SoundMgr manager;
    return manager;
}

void SoundMgr::playSound(const QString& name)
{
    QString path;
    {
        std::lock_guard lock(m_mutex);
        path = m_soundNameAndIds.value(name);
    }
    if (path.isEmpty()) {
        // Only a bare file name of the folder: a name from elsewhere never leaves it.
        path = platform::Bundle::mainBundle().pathForResource(QFileInfo(name).fileName(), {}, QStringLiteral("Sounds"));
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            LOG_ERROR("sound file not exist: %@", path.isEmpty() ? name : path);
            return;
        }
        std::lock_guard lock(m_mutex);
        m_soundNameAndIds.insert(name, path);
    }
    bool idle = false;
    if (!m_isPlaying.compare_exchange_strong(idle, true))
        return;
    SoundPlayer::current()->play(path, [] { SoundMgr::instance().setIsPlaying(false); });
}

bool SoundMgr::passes(std::optional<std::chrono::milliseconds>& last)
{
    const std::chrono::milliseconds now = platform::Clock::shared().monotonic();
    std::lock_guard lock(m_mutex);
    if (last && now - *last <= kThrottle)
        return false;
    last = now;
    return true;
}

void SoundMgr::playNewMessageSound()
{
    if (passes(m_lastSound))
        playSound(kNewMessageSound);
}

void SoundMgr::playVibrate()
{
    if (passes(m_lastVibrate))
        SoundPlayer::current()->vibrate();
}

void SoundMgr::playKind(bool (*soundSwitch)(), bool (*vibrationSwitch)())
{
    dispatch_async_counted(platform::DispatchQueue::main(), [soundSwitch, vibrationSwitch] {
        const CurUserInfo& user = CurUserInfo::instance();
        if (!user.bSilent() && soundSwitch())
            SoundMgr::instance().playNewMessageSound();
        if (user.bVibra() && vibrationSwitch())
            SoundMgr::instance().playVibrate();
    });
}

void SoundMgr::playChatMsgSoundAndVibrate()
{
    playKind([] { return CurUserInfo::instance().bVoiceChat(); }, [] { return CurUserInfo::instance().bVibraMsg(); });
}

void SoundMgr::playGroupMsgSoundAndVibrate()
{
    playKind([] { return CurUserInfo::instance().bVoiceGroup(); }, [] { return CurUserInfo::instance().bVibraGroup(); });
}

void SoundMgr::playAppMsgSoundAndVibrate()
{
    playKind([] { return CurUserInfo::instance().bVoiceApp(); }, [] { return CurUserInfo::instance().bVibraApp(); });
}

void SoundMgr::playSysMsgSoundAndVibrate()
{
    playKind([] { return CurUserInfo::instance().bVoiceSys(); }, [] { return CurUserInfo::instance().bVibraSys(); });
}
