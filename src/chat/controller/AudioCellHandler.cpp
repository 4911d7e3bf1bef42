#include "chat/controller/AudioCellHandler.h"

#include "chat/controller/MessageViewController.h"
#include "chat/controller/detail/DequeueCell.h"
#include "chat/view/AudioPlayerModelView.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/audio/AudioSession.h"
#include "foundation/audio/ProximitySensor.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QFileInfo>

AudioCellHandler::AudioCellHandler(MessageViewController* controller, std::unique_ptr<CellHandler> successor)
    : CellHandler(controller, std::move(successor))
{
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    m_backgroundObservation = centre.addObserver(platform::ApplicationLifecycle::kDidEnterBackgroundNotification,
                                                 [this](const platform::Notification&) { stopPlay(); });
    // The desktop's player reports the start of an interruption through the session.
    m_interruptionObservation = centre.addObserver(AudioSession::kInterruptionNotification, [this](const platform::Notification& note) {
        if (note.userInfo.value(AudioSession::kInterruptionTypeKey).toInt() == AudioSession::kInterruptionBegan)
            audioPlayerBeginInterruption();
    });
    // Switching monitoring on tells whether the device has a sensor; it stays on only while a
    // voice message plays.
    const auto sensor = ProximitySensor::current();
    sensor->setMonitoringEnabled(true);
    if (sensor->isMonitoringEnabled()) {
        m_proximityObservation = centre.addObserver(ProximitySensor::kStateDidChangeNotification,
                                                    [this](const platform::Notification&) { proximityStateChange(); });
        sensor->setMonitoringEnabled(false);
    }
}

AudioCellHandler::~AudioCellHandler()
{
    m_backgroundObservation.reset();
    m_proximityObservation.reset();
    m_interruptionObservation.reset();
    m_player.reset();
    setProximityMonitoring(false);
}

double AudioCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (ChatAudioCell::audioContentOf(message))
        return ChatAudioCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* AudioCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!ChatAudioCell::audioContentOf(message))
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = chat_detail::handlerRow<ChatAudioCell>(this, tableView, QStringLiteral("ChatAudioCell"), message);
    // A row shown again for the message that plays animates again.
    if (m_playMsg && m_playMsg == message)
        cell->startAudioAnimation();
    return cell;
}

void AudioCellHandler::clearState()
{
    CellHandler::clearState();
    if (m_player)
        stopPlay();
}

qsizetype AudioCellHandler::indexOfMessage(const MsgBasePtr& message) const
{
    MessageViewController* screen = controller();
    if (!screen || !message)
        return -1;
    const MsgDisplayList& list = screen->arrChatMsg();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (const auto* row = std::get_if<MsgBasePtr>(&list[i]); row && *row == message)
            return i;
    return -1;
}

ChatAudioCell* AudioCellHandler::visibleCellAt(qsizetype index) const
{
    MessageViewController* screen = controller();
    if (!screen || !screen->tableView() || index < 0)
        return nullptr;
    return dynamic_cast<ChatAudioCell*>(
        screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(index), 0)));
}

void AudioCellHandler::setProximityMonitoring(bool enabled)
{
    const auto sensor = ProximitySensor::current();
    if (sensor->isMonitoringEnabled() != enabled)
        sensor->setMonitoringEnabled(enabled);
}

void AudioCellHandler::audioContentDidClick(ChatAudioCell* cell)
{
    const MsgBasePtr message = messageOfCell(cell);
    if (!message || !ChatMsgProcess::isAudioMessage(message->subType))
        return;
    const MsgBasePtr playing = m_playMsg;
    stopPlay();
    // A tap on the message that plays only stops it.
    if (message != playing)
        playAudio(message);
}

void AudioCellHandler::audioDownloadDidClick(ChatAudioCell* cell)
{
    const MsgBasePtr message = messageOfCell(cell);
    const std::shared_ptr<MessageContentAudio> content = ChatAudioCell::audioContentOf(message);
    if (!content)
        return;
    dispatch_async_counted(platform::DispatchQueue::global(), [content] {
        content->downloadStatus.setValue(media_content::Downloading);
        content->downloadStatus.setValue(content->downloadAudio() ? media_content::Downloaded
                                                                  : media_content::DownloadFailed);
    });
}

void AudioCellHandler::longPressDidTriger(ChatAudioCell*)
{
    stopPlay();
}

void AudioCellHandler::stopPlayAudio()
{
    stopPlay();
}

void AudioCellHandler::audioPlayerBeginInterruption()
{
    stopPlay();
}

void AudioCellHandler::audioPlayerDidFinishPlaying(bool)
{
    const qsizetype index = indexOfMessage(m_playMsg);
    stopPlay();
    if (m_isNeedAutoPlayNext)
        autoPlayNextUnplayedMessage(index);
}

void AudioCellHandler::setMessageBeenPlayed(const MsgBasePtr& message)
{
    if (message->isPlayed)
        return;
    message->isPlayed = true;
    m_isNeedAutoPlayNext = true;
    if (ChatAudioCell* cell = visibleCellAt(indexOfMessage(message)))
        cell->onPlayedChange(true);
    dispatch_async_counted(platform::DispatchQueue::global(), [message] { message->updateToDb(); });
}

void AudioCellHandler::playAudio(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentAudio> content = ChatAudioCell::audioContentOf(message);
    if (!content)
        return;
    m_isNeedAutoPlayNext = false;
    // Refused before the message counts as heard: nothing could play it.
    if (!AudioDevices::current()->hasDefaultOutput()) {
        LOG_WARN("语音消息: 没有放音设备, 不能播放 %@", content->key);
        ProgressHUDExt::instance().show(true, platform::localizedString(QStringLiteral("ChatViewController_hub_Msg_CannotFindVoiceOutput")));
        return;
    }
    setMessageBeenPlayed(message);
    m_player = createPlayerWithPath(content->audioFilePath());
    if (!m_player || !m_player->prepareToPlay() || !m_player->play()) {
        LOG_WARN("语音消息: 无法播放 %@", content->key);
        m_player.reset();
        return;
    }
    m_playMsg = message;
    if (ChatAudioCell* cell = visibleCellAt(indexOfMessage(message)))
        cell->startAudioAnimation();
}

std::unique_ptr<AudioPlayback> AudioCellHandler::createPlayerWithPath(const QString& path)
{
    const auto session = AudioSession::current();
    if (!session->setActive(true))
        return nullptr;
    const bool earpiece = AudioPlayerModelView::isEarpieceChosen();
    session->setCategory(earpiece ? AudioSession::Category::PlayAndRecord : AudioSession::Category::Playback);
    setProximityMonitoring(true);
    if (earpiece)
        if (MessageViewController* screen = controller(); screen && screen->audioPlayerModelView())
            screen->audioPlayerModelView()->switchModel(AudioPlayerModelView::kEarpieceCategory);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return nullptr;
    AudioPlayback::Events events;
    // The player is this handler's own and goes before it: its events never outlive it.
    events.finished = [this](bool successfully) { audioPlayerDidFinishPlaying(successfully); };
    events.interruptionEnded = [] {}; // nothing resumes an interrupted message
    return AudioDevices::current()->makePlayback(path, std::move(events));
}

void AudioCellHandler::stopPlay()
{
    if (m_player) {
        m_player->stop();
        m_player.reset();
    }
    if (m_playMsg) {
        if (ChatAudioCell* cell = visibleCellAt(indexOfMessage(m_playMsg)))
            cell->stopAudioAnimation();
        m_playMsg.reset();
    }
    setProximityMonitoring(false);
}

void AudioCellHandler::autoPlayNextUnplayedMessage(qsizetype index)
{
    MessageViewController* screen = controller();
    if (!screen || index < 0)
        return;
    const MsgDisplayList& list = screen->arrChatMsg();
    for (qsizetype i = index; i < list.size(); ++i) {
        const auto* row = std::get_if<MsgBasePtr>(&list[i]);
        if (!row || !*row)
            continue;
        const MsgBasePtr& message = *row;
        const std::shared_ptr<MessageContentAudio> content = ChatAudioCell::audioContentOf(message);
        if (content && !message->isPlayed && !message->isSendByMe && content->audioIsDownSuccess()) {
            playAudio(message);
            return;
        }
    }
}

void AudioCellHandler::proximityStateChange()
{
    const auto session = AudioSession::current();
    if (ProximitySensor::current()->proximityState()) {
        session->setCategory(AudioSession::Category::PlayAndRecord);
        return;
    }
    if (!AudioPlayerModelView::isEarpieceChosen()) {
        session->setCategory(AudioSession::Category::Playback);
        if (MessageViewController* screen = controller(); screen && screen->audioPlayerModelView())
            screen->audioPlayerModelView()->switchModel(AudioPlayerModelView::kReceiverToSpeaker);
    }
    if (!isPlaying())
        setProximityMonitoring(false);
}
