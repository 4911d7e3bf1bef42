#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/view/ChatAudioCell.h"

#include "foundation/audio/AudioDevices.h"

#include "platform/NotificationCenter.h"

#include <memory>

// The voice rows of a chat screen: it claims every message with a voice content, makes and
// sizes its row, and plays one voice message at a time. A tap plays a message and a second tap
// stops it; starting a message never played before goes on by itself, at its end, with the next
// received, downloaded, unplayed voice message further down. Playback stops when the
// application goes to the background, an interruption begins, the user starts recording or long
// presses a voice bubble, or the screen goes away. Without an output a tap only says so in a
// toast: the bubble stays idle and the message unplayed.
//
// The output is the stored choice ("AudioPlayerModel": earpiece or loudspeaker); while a message
// plays, the proximity sensor moves the sound to the earpiece at the ear and back away from it,
// and the screen's banner says which output plays. A desktop has no sensor: no proximity
// observation is made there. Main thread only; downloads and the write-back of the played flag
// run on the default global queue (counted).
class AudioCellHandler : public CellHandler, public ChatAudioCellDelegate, public AudioControlDelegate {
public:
    AudioCellHandler(MessageViewController* controller, std::unique_ptr<CellHandler> successor);
    ~AudioCellHandler() override;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void clearState() override;

    void audioContentDidClick(ChatAudioCell* cell) override;
    void audioDownloadDidClick(ChatAudioCell* cell) override;
    void longPressDidTriger(ChatAudioCell* cell) override;
    void stopPlayAudio() override;
    void audioPlayerBeginInterruption();
    void audioPlayerDidFinishPlaying(bool successfully);

    void playAudio(const MsgBasePtr& message);
    void stopPlay();
    void setMessageBeenPlayed(const MsgBasePtr& message);
    // A player of the file through the stored output; none when the session can't be activated
    // or the file can't be read.
    std::unique_ptr<AudioPlayback> createPlayerWithPath(const QString& path);
    void autoPlayNextUnplayedMessage(qsizetype index);
    void proximityStateChange();

    const MsgBasePtr& playMsg() const { return m_playMsg; }
    bool isNeedAutoPlayNext() const { return m_isNeedAutoPlayNext; }
    bool isPlaying() const { return m_player && m_player->isPlaying(); }

private:
    // The message's row in the screen's list, or -1.
    qsizetype indexOfMessage(const MsgBasePtr& message) const;
    // The voice row on screen at that index, or none.
    ChatAudioCell* visibleCellAt(qsizetype index) const;
    void setProximityMonitoring(bool enabled);

    MsgBasePtr m_playMsg;
    bool m_isNeedAutoPlayNext = false;
    platform::ObserverToken m_backgroundObservation;
    platform::ObserverToken m_proximityObservation;
    platform::ObserverToken m_interruptionObservation;
    // Last: it goes first, so no event of it reaches a handler being destroyed.
    std::unique_ptr<AudioPlayback> m_player;
};
