#pragma once

#include "uikit/UIView.h"

#include "platform/Timer.h"

#include <chrono>

class UIImageView;
class UILabel;

// The banner across the top of a chat's message list that says which output plays voice
// messages: the earpiece, the loudspeaker, or that the sound has just moved from the earpiece to
// the loudspeaker. Each switchModel() shows it for 3 s (on the shared clock), then it fades out
// and stays in place, transparent. Main thread only.
class AudioPlayerModelView : public UIView {
public:
    // The stored output choice ("AudioPlayerModel") holds one of the two category names; the
    // third name is the banner's only, for the sound leaving the earpiece.
    static inline const QString kAudioPlayerModelKey = QStringLiteral("AudioPlayerModel");
    static inline const QString kEarpieceCategory = QStringLiteral("AVAudioSessionCategoryPlayAndRecord");
    static inline const QString kLoudspeakerCategory = QStringLiteral("AVAudioSessionCategoryPlayback");
    static inline const QString kReceiverToSpeaker = QStringLiteral("AVAudioSessionCategoryReceiverToSpeaker");
    static constexpr std::chrono::milliseconds kShowTime{3000};
    static constexpr double kFadeDuration = 0.8;

    explicit AudioPlayerModelView(const QRectF& frame);

    // Whether the stored choice is the earpiece (absent means the loudspeaker).
    static bool isEarpieceChosen();

    void switchModel(const QString& category);
    void hideSelf();

    UIImageView* iconView() const { return m_iconView; }
    UILabel* msgLabel() const { return m_msgLabel; }

private:
    UILabel* m_background;   // owned as a subview
    UIImageView* m_iconView; // owned as a subview
    UILabel* m_msgLabel;     // owned as a subview
    platform::Timer m_timer;
};
