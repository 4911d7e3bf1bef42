#pragma once

#include "chat/view/MessageCell.h"

#include "platform/NotificationCenter.h"

class ChatAudioCell;
class MessageContentAudio;
class UIButton;
class UIImageView;
class UILabel;

// What a voice row asks of the handler that made it: a tap on the bubble (play or stop), a tap
// on the download button (after a failed download) and a long press (which stops playback).
class ChatAudioCellDelegate {
public:
    virtual ~ChatAudioCellDelegate() = default;
    virtual void audioContentDidClick(ChatAudioCell* cell) = 0;
    virtual void audioDownloadDidClick(ChatAudioCell* cell) = 0;
    virtual void longPressDidTriger(ChatAudioCell* cell) = 0;
};

// A voice message: a bubble whose length grows with the duration, the voice symbol (animated
// while it plays), the duration or the transfer's percentage beside the bubble, the unread dot
// for a received message never played, and the download button after a failed download. It
// follows the message's send state and the voice content's download state and progress.
// Main thread only; the observations hop to the main queue by themselves.
class ChatAudioCell : public MessageCell {
public:
    static constexpr double kCellHeight = 59;
    static constexpr double kPressHeight = 44;
    static constexpr double kMinBubble = 50;
    static constexpr double kMaxBubble = 210;
    static constexpr int kMaxSeconds = 120;
    // Switch output and delete; delete only.
    static constexpr quint64 kPlayableMenuMask = 160;
    static constexpr quint64 kDeleteOnlyMenuMask = 32;

    ChatAudioCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~ChatAudioCell() override;

    static double cellHeightForMsg(const MsgBasePtr& message);
    // The message's voice content; none for another kind.
    static std::shared_ptr<MessageContentAudio> audioContentOf(const MsgBasePtr& message);
    // The whole seconds shown for a duration in milliseconds: rounded up, within 0 and 120.
    static int shownSeconds(double durationMs);
    // The bubble's length for the shown seconds: 50 at 0 s, 114 at 15 s, 210 at 120 s.
    static double calculateBubleLength(int seconds);

    // The state table: what reacts and what shows for a send state, a download state and the
    // played flag; then the menu mask for the send state (delete only for an account's voice).
    void onSendAudioMessageStatusChange(qint32 sendStatus, qint64 downloadStatus, bool isPlayed);
    // The percentage of a transfer, kept within 0 and 100, lined up with the duration label.
    void onProgressChanged(double fraction, bool isSendByMe);
    // The played flag changed: the unread dot follows it.
    void onPlayedChange(bool isPlayed);
    void startAudioAnimation();
    void stopAudioAnimation();
    bool isAudioAnimating() const;

    UIImageView* audioContentView() const { return m_audioContentView; }
    UILabel* durationLabel() const { return m_durationLabel; }
    UILabel* progressLabel() const { return m_progressLabel; }
    UIButton* playAudioButton() const { return m_playAudioButton; }
    UIButton* downloadButton() const { return m_downloadButton; }
    UIImageView* downloadImageView() const { return m_downloadImageView; }

protected:
    void willShowMessage(const MsgBasePtr& message) override;
    void didShowMessage(const MsgBasePtr& message) override;
    void addMessageObserver(const MsgBasePtr& message) override;
    void removeMessageObserver(const MsgBasePtr& message) override;

private:
    void initSubViews();
    void playAudioDidClick();
    void downloadButtonDidClick();
    void longPressDidTirger();
    ChatAudioCellDelegate* audioDelegate() const;
    // Places the progress label beside the bubble, lined up with the duration label.
    void alignProgressLabel(bool isSendByMe);
    void applyCurrentState(std::optional<qint64> downloadStatus, std::optional<bool> isPlayed);

    UIImageView* m_audioContentView;  // owned by the bubble
    UILabel* m_durationLabel;         // owned by the content view
    UILabel* m_progressLabel;         // owned by the content view
    UIButton* m_playAudioButton;      // owned by the bubble
    UIButton* m_downloadButton;       // owned by the content view
    UIImageView* m_downloadImageView; // owned by the download button
    platform::ObserverToken m_downloadStatusObservation;
    platform::ObserverToken m_progressObservation;
    platform::ObserverToken m_cellSendStatusObservation;
};
