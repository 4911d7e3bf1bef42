#include "foundation/audio/AudioPlayManager.h"

#include "foundation/audio/AudioSession.h"
#include "foundation/audio/ProximitySensor.h"
#include "foundation/category/DeviceExt.h"

namespace {

// Player managers alive: the last one to go switches the proximity sensor off, so the screen
// no longer goes dark near a face when no voice can play.
int& liveManagers()
{
    static int count = 0;
    return count;
}

} // namespace

AudioPlayManager::AudioPlayManager()
{
    ++liveManagers();
    registerNotification();
}

AudioPlayManager::~AudioPlayManager()
{
    stopPlayAudio();
    unregisterNotification();
    if (--liveManagers() == 0)
        ProximitySensor::current()->setMonitoringEnabled(false);
}

void AudioPlayManager::registerNotification()
{
    const auto sensor = ProximitySensor::current();
    sensor->setMonitoringEnabled(true);
    if (sensor->isMonitoringEnabled()) {
        m_proximityObserver = platform::NotificationCenter::defaultCenter().addObserver(
            ProximitySensor::kStateDidChangeNotification, [this](const platform::Notification&) { sensorStateChange(); });
    }
}

void AudioPlayManager::unregisterNotification()
{
    m_proximityObserver.reset();
}

void AudioPlayManager::sensorStateChange()
{
    // At the ear the earpiece plays; away from it, the speaker.
    const bool nearEar = ProximitySensor::current()->proximityState();
    AudioSession::current()->setCategory(nearEar ? AudioSession::Category::PlayAndRecord
                                                 : AudioSession::Category::Playback);
}

void AudioPlayManager::playAudio(const QString& path)
{
    const auto session = AudioSession::current();
    if (!session->setActive(true) || !session->setCategory(AudioSession::Category::PlayAndRecord))
        return;
    if (!isHeadphone())
        session->overrideOutputAudioPort(AudioSession::OutputOverride::Speaker);

    stopPlayAudio();
    AudioPlayback::Events events;
    events.finished = [this](bool successfully) { audioPlayerDidFinishPlaying(successfully); };
    events.interruptionEnded = [this] { audioPlayerEndInterruption(); };
    m_player = AudioDevices::current()->makePlayback(path, std::move(events));
    if (m_player && (!m_player->prepareToPlay() || !m_player->play()))
        m_player.reset();
}

void AudioPlayManager::stopPlayAudio()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player.reset();
}

bool AudioPlayManager::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

void AudioPlayManager::audioPlayerDidFinishPlaying(bool successfully)
{
    stopPlayAudio();
    if (const auto delegate = m_delegate.lock())
        delegate->audioPlayManagerDidFinishPlaying(*this, successfully);
}

void AudioPlayManager::audioPlayerEndInterruption()
{
    stopPlayAudio();
    if (const auto delegate = m_delegate.lock())
        delegate->audioPlayManagerEndInterruption(*this);
}
