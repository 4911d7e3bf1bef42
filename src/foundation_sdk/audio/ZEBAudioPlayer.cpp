#include "foundation_sdk/audio/ZEBAudioPlayer.h"

#include "foundation_sdk/audio/ZEBAudioUtility.h"
#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "foundation/audio/AudioSession.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"

#include <QFileInfo>

namespace {

std::shared_ptr<ZEBAudioPlayer>& sharedPlayer()
{
    static std::shared_ptr<ZEBAudioPlayer> shared;
    return shared;
}

bool failWith(platform::Error* error, qint64 code, const QString& description)
{
    if (error)
        *error = platform::Error::make(kZEBAudioPlayerErrorDomain, code, description);
    return false;
}

} // namespace

ZEBAudioPlayer::ZEBAudioPlayer()
{
    m_interruptions = platform::NotificationCenter::defaultCenter().addObserver(
        AudioSession::kInterruptionNotification, [this](const platform::Notification& note) { interruption(note); });
}

ZEBAudioPlayer::~ZEBAudioPlayer() = default;

std::shared_ptr<ZEBAudioPlayer> ZEBAudioPlayer::sharedInstance()
{
    auto& shared = sharedPlayer();
    if (!shared)
        shared.reset(new ZEBAudioPlayer());
    return shared;
}

void ZEBAudioPlayer::resetSharedInstance()
{
    sharedPlayer().reset();
}

bool ZEBAudioPlayer::prepareSession(platform::Error* error)
{
    const auto session = AudioSession::current();
    if (!session->setActive(true))
        return failWith(error, -1, QStringLiteral("The audio session could not be activated."));
    if (!session->setCategory(AudioSession::Category::PlayAndRecord))
        return failWith(error, -1, QStringLiteral("The audio session could not play."));
    return true;
}

bool ZEBAudioPlayer::setURL(const QString& path, platform::Error* error)
{
    if (isPlaying())
        stop();
    if (!prepareSession(error))
        return false;
    if (!zeb_isHeadsetPluggedIn())
        AudioSession::current()->overrideOutputAudioPort(AudioSession::OutputOverride::Speaker);

    m_scheduledStart.stop();
    m_player.reset();
    m_duration = 0;
    if (!QFileInfo(path).isFile())
        return failWith(error, 1, QStringLiteral("The sound file does not exist."));
    AudioPlayback::Events events;
    const std::weak_ptr<ZEBAudioPlayer> weakSelf = weak_from_this();
    events.finished = [weakSelf](bool successfully) {
        if (const auto self = weakSelf.lock())
            self->finished(successfully);
    };
    std::unique_ptr<AudioPlayback> player = AudioDevices::current()->makePlayback(path, std::move(events));
    if (!player || !player->prepareToPlay())
        return failWith(error, 2, QStringLiteral("The sound cannot be played on this device."));
    m_player = std::move(player);
    m_duration = ZEBAudioUtility::wavDurationWithFilePath(path);
    return true;
}

bool ZEBAudioPlayer::play()
{
    return m_player && m_player->play();
}

bool ZEBAudioPlayer::playAtTime(std::chrono::milliseconds time)
{
    if (!m_player)
        return false;
    m_scheduledStart.stop();
    const std::chrono::milliseconds delay = time - platform::Clock::shared().monotonic();
    if (delay <= std::chrono::milliseconds::zero())
        return m_player->play();
    // The timer goes with this player and is stopped whenever m_player changes.
    m_scheduledStart.start(platform::DispatchQueue::main(), delay, false, [this] {
        if (!m_player->play())
            finished(false);
    });
    return true;
}

bool ZEBAudioPlayer::playAudioWithURL(const QString& path, platform::Error* error)
{
    return setURL(path, error) && play();
}

void ZEBAudioPlayer::pause()
{
    m_scheduledStart.stop();
    if (m_player)
        m_player->pause();
}

void ZEBAudioPlayer::stop()
{
    m_scheduledStart.stop();
    if (m_player)
        m_player->stop();
}

bool ZEBAudioPlayer::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

double ZEBAudioPlayer::currentTime() const
{
    return m_player ? m_player->currentTime() : 0;
}

void ZEBAudioPlayer::setCurrentTime(double seconds)
{
    if (m_player)
        m_player->setCurrentTime(seconds);
}

bool ZEBAudioPlayer::switchToOutputType(bool loudspeaker, platform::Error* error)
{
    const auto session = AudioSession::current();
    if (!session->setCategory(AudioSession::Category::PlayAndRecord))
        return failWith(error, -1, QStringLiteral("The audio session could not play."));
    if (!session->overrideOutputAudioPort(loudspeaker ? AudioSession::OutputOverride::Speaker
                                                      : AudioSession::OutputOverride::None))
        return failWith(error, -1, QStringLiteral("The audio output could not be routed."));
    return true;
}

void ZEBAudioPlayer::finished(bool successfully)
{
    if (const auto delegate = m_delegate.lock())
        delegate->audioPlayerDidFinishPlaying(*this, successfully);
}

void ZEBAudioPlayer::interruption(const platform::Notification& notification)
{
    const auto delegate = m_delegate.lock();
    if (!m_player || !delegate)
        return;
    if (notification.userInfo.value(AudioSession::kInterruptionTypeKey).toInt() == AudioSession::kInterruptionBegan)
        delegate->audioPlayerDidBeginInterruption(*this);
    else
        delegate->audioPlayerDidEndInterruption(*this);
}
