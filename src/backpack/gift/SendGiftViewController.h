#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/MyItemList.h"
#include "backpack/gift/SendGiftRecordView.h"

#include "richtext/input/SmileyView.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class AudioPlayManager;
class UIButton;
class UIImageView;
class UILabel;

// Told by the send-gift overlay; both optional.
class SendGiftViewControllerDelegate {
public:
    virtual ~SendGiftViewControllerDelegate() = default;
    // Asks the opener to remove the overlay; without a delegate the overlay removes itself.
    virtual bool onCloseSendGiftViewController() { return false; }
    virtual void onSendGiftSuccess() {}
};

// The overlay that gives one backpack entry to one person: a dimmed backdrop and a panel with
// the recipient, the gift with a count (at most what is held), a greeting of at most 140
// (weighted) prefilled with the type's default, smileys, and a recorded voice greeting sent as
// Base64 AMR. A success is toasted, told to the delegate, posted as "GiftNotify_sendGiftSuccess"
// (the reply with "itemid"), for flowers taken as the flower count, and closes the overlay; a
// failure offers to send again. A running give outlives the overlay. Main thread.
class SendGiftViewController : public UIViewController,
                              public UITextViewDelegate,
                              public UITextFieldDelegate,
                              public SendGiftRecordViewDelegate,
                              public SmileyViewDelegate,
                              public UIAlertViewDelegate {
public:
    static constexpr std::uint64_t kMaxWishLength = 140;
    static constexpr qreal kContentHeight = 249.5;
    static inline const QString kSendGiftSuccessNotification = QStringLiteral("GiftNotify_sendGiftSuccess");

    SendGiftViewController();
    ~SendGiftViewController() override;

    // Set by the opener before the view loads.
    SendGiftViewControllerDelegate* delegate = nullptr; // not owned: the opener
    std::uint64_t qwSendToId = 0;
    MyItemList gift;

    // The weighted length over UTF-16 units: a non-blank unit above 127 weighs 1, an ASCII unit
    // or a blank (space, tab) one half, rounded up; blanks alone weigh 0.
    static std::uint64_t lengthOfWishesText(const QString& text);
    // "（ n/140字 ）".
    static QString wordCountText(std::uint64_t count);

    void viewDidLoad() override;

    void onSend();
    void onClose();
    void onShowRecordView();
    void onShowSmileyView();
    void onDeleteVoice();
    void refreshMessageWordCount();
    void dismissKeyBoard();

    std::uint64_t wishWordCount() const { return m_wishWordCount; }
    const std::optional<QString>& voiceurl() const { return m_voiceurl; }
    UITextView* wishTextView() const { return m_wishTextView; }
    UITextField* numberTextField() const { return m_numberTextField; }
    UIButton* sendButton() const { return m_sendButton; }
    UILabel* wishWordCountLabel() const { return m_wishWordCountLabel; }
    UIView* voiceView() const { return m_voiceView; }
    UIButton* voiceButton() const { return m_voiceButton; }
    // The kept greeting's length, "mm:ss".
    UILabel* voiceTimeLabel() const { return m_timeLabel; }
    SendGiftRecordView* recordView() const { return m_recordView; }
    SmileyView* smileyView() const { return m_smileyView; }
    bool isSending() const { return m_hoSendGift != nullptr; }

    // Text view and field.
    bool textViewShouldBeginEditing(UITextView* textView) override;
    void textViewDidChange(UITextView* textView) override;
    bool textFieldShouldBeginEditing(UITextField* textField) override;

    // Recorder panel.
    void sendGiftRecordViewDidEndRecord(const QString& path) override;
    void sendGiftRecordViewDidBeginRecord() override;
    void sendGiftRecordViewFailRecord(const platform::Error& error) override;
    void sendGiftRecordViewBeginInterruption() override;

    // Smiley panel.
    void systemSmileyDidSelectedAtIndex(int smileyId) override;
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override;
    void smileyDidReturn() override;
    void smileyViewOnSendMsg() override;

    // The failed give's alert: cancel closes, the other button sends again.
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

private:
    class PlayerBridge;

    void buildHead(UIView* content);
    void buildCenter(UIView* content);
    void onNumberChanged();
    void replaceSelection(const QString& text);
    void showView(UIView* panel);
    void hidePanels();
    void moveContentTo(qreal y, bool animated);
    void onKeyboardFrameChange(const platform::Notification& notification);
    void setOtherViewEnabledForRecordView(bool enabled);
    void showVoiceImageView(const QString& duration);
    void hideVoiceImageView();
    void playAudio();
    void stopPlayAudio();
    // Sends the present inputs; the greeting's WAV is converted to AMR on a global queue first.
    void netRequestSendGift();
    void giveAnswered(const QString& error, bool success, const QVariantMap& reply);

    std::optional<QString> m_voiceurl;
    std::uint64_t m_wishWordCount = 0;
    QString m_backupInputStr;
    qreal m_initContentViewY = 0;
    bool m_bOtherBordShow = false;
    std::unique_ptr<AudioPlayManager> m_playManager;
    std::shared_ptr<PlayerBridge> m_playerBridge;
    BackpackNetRequest::OperationPtr m_hoSendGift;
    QPointer<UIView> m_modalView;
    QPointer<UIView> m_contentView;
    QPointer<UILabel> m_personNameLabel;
    QPointer<UIView> m_centerView;
    QPointer<UITextField> m_numberTextField;
    QPointer<UIImageView> m_wishInputBgView;
    QPointer<UITextView> m_wishTextView;
    QPointer<UILabel> m_wishWordCountLabel;
    QPointer<UIButton> m_sendButton;
    QPointer<UIView> m_voiceView;
    QPointer<UIImageView> m_voiceImageView;
    QPointer<UILabel> m_timeLabel;
    QPointer<UIButton> m_voiceButton;
    QPointer<SendGiftRecordView> m_recordView;
    QPointer<SmileyView> m_smileyView;
    NotificationObservers m_observers; // last: removed before the rest goes
};
