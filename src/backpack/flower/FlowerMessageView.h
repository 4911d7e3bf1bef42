#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/flower/FlowerMessageViewDelegate.h"

#include "uikit/UIView.h"

#include <QColor>
#include <QPointer>

#include <cstdint>
#include <memory>

class AudioPlayManager;
class UIActivityIndicatorView;
class UIImageView;
class UILabel;

// One flower message: its text, or a speaker with the clip's seconds that plays and stops on a
// tap. A voice not yet on the device is downloaded on the first tap (later taps wait for that
// download), converted and played. Three looks:
//   0  the bubble of a chat's flower strip: it grows to the left, its right edge fixed;
//   1  under a home page's avatar: it grows upwards, its bottom edge fixed;
//   2  the saved message in a settings block, with a resend marker while it is unsent.
// Going away stops the clip and cancels the download. Main thread.
class FlowerMessageView : public UIView {
public:
    enum ViewType : std::int64_t { kChatInlet = 0, kHomePage = 1, kSettings = 2 };
    static constexpr qreal kLongestClipSeconds = 120;

    FlowerMessageView(const QRectF& frame, std::uint64_t uid, std::int64_t viewType);
    ~FlowerMessageView() override;

    const FlowerMessagePtr& flowerMessage() const { return m_flowerMessage; }
    // Shows the message; nothing clears it (a home-page view then says there is none). A
    // thank-you given to a home-page view and the message already shown change nothing.
    void setFlowerMessage(const FlowerMessagePtr& message);
    void stopPlayAudio();
    // Lays the view out for a text of its own (the chat strip's invitation), whatever message
    // it holds.
    void setTextMsg(const QString& text);

    FlowerMessageViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(FlowerMessageViewDelegate* delegate) { m_delegate = delegate; } // not owned: the holder
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

    std::uint64_t qwUid() const { return m_qwUid; }
    std::int64_t viewType() const { return m_viewType; }
    qreal initViewWidth() const { return m_initViewWidth; }
    // The width a clip of `seconds` gives the view.
    qreal widthForVoiceSeconds(qint64 seconds) const;

    // The tap's rules (a finger's tap runs them).
    void handleSingleFingerEvent();

    UILabel* msgLabel() const { return m_msgLabel; }
    UIImageView* voiceImageView() const { return m_voiceImageView; }
    UILabel* voiceLengthLabel() const { return m_voiceLengthLabel; }
    UIImageView* failImageView() const { return m_failImageView; }
    UIActivityIndicatorView* loadAudioView() const { return m_loadAudioView; }
    bool isDownloading() const { return m_hoAudioMessage != nullptr; }
    bool isPlaying() const;

private:
    class PlayerBridge;

    void showVoiceImageView();
    void setVoiceLength(qint64 milliseconds);
    void showResendMarker(bool unsent);
    void downloadAudioMessage();
    void audioDownloaded(const FlowerMessagePtr& message, const QString& error, bool success, const QByteArray& data);
    void playAudio();
    // The new width keeps the edge this look grows from.
    void resizeWidth(qreal width);
    void fitBackground();

    FlowerMessagePtr m_flowerMessage;
    FlowerMessageViewDelegate* m_delegate = nullptr; // not owned
    QColor m_textColor;
    const std::uint64_t m_qwUid;
    const std::int64_t m_viewType;
    qreal m_initViewWidth;
    UIView* m_bgView;                                 // owned as a subview
    UILabel* m_msgLabel = nullptr;                    // owned as a subview
    UIImageView* m_voiceImageView = nullptr;          // owned by m_bgView
    UILabel* m_voiceLengthLabel = nullptr;            // owned by m_bgView
    UIImageView* m_failImageView = nullptr;           // owned as a subview
    UIActivityIndicatorView* m_loadAudioView = nullptr; // owned by m_bgView
    BackpackNetRequest::OperationPtr m_hoAudioMessage;
    std::unique_ptr<AudioPlayManager> m_playManager;
    std::shared_ptr<PlayerBridge> m_playerBridge;
};
