#pragma once

#include "richtext/input/SmileyView.h"
#include "richtext/input/ToolBarView.h"

#include "platform/NotificationCenter.h"
#include "ui_framework/view/GrowingTextView.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"

#include <QSizeF>

class ChatInputViewDelegate;
class UIButton;
class UIImageView;
class UITextView;

// A one-row chat composer bar: switch between typing and hold-to-talk, a growing text field
// (one to three lines), the smiley keyboard and its own tool board, following the keyboard by
// moving its top edge. The chat screens keep one as the holder of a chat's unsent text and of
// the keyboard state; it sends text trimmed and in pieces of at most 256 units. Main thread only.
class ChatInputView : public UIView,
                      public SmileyViewDelegate,
                      public ToolBarViewDelegate,
                      public UIGestureRecognizerDelegate,
                      private GrowingTextViewDelegate {
public:
    static constexpr qreal kBoardHeight = 216;

    explicit ChatInputView(const QRectF& frame, const QRectF& standardInputViewFrame = QRectF());
    ~ChatInputView() override;

    ChatInputViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(ChatInputViewDelegate* delegate) { m_delegate = delegate; }
    GrowingTextView* textView() const { return m_textView; }
    UIView* inputToolBarView() const { return m_inputToolBarView; }
    UIView* standardInputView() const { return m_standardInputView; }
    UIButton* faceButton() const { return m_faceButton; }
    UIButton* toolButton() const { return m_toolButton; }
    UIButton* switchButton() const { return m_switchButton; }
    UIButton* recordButton() const { return m_recordButton; }
    UIImageView* bgImgView() const { return m_bgImgView; }
    UIImageView* textBgView() const { return m_textBgView; }
    SmileyView* smileyView() const { return m_smileyView; }
    ToolBarView* toolBarView() const { return m_toolBarView; }
    const QString& backupInputStr() const { return m_backupInputStr; }
    bool bKeyBordShow() const { return m_bKeyBordShow; }
    bool bOtherBordShow() const { return m_bOtherBordShow; }
    QRectF standardInputViewFrame() const { return m_standardInputViewFrame; }

    void addObserverForUIKeyboard();
    void removeObserverForUIKeyboard();
    void keybordWillShow(const platform::Notification& notification);
    void keybordWillHide(const platform::Notification& notification);
    void keyboardWillChangeFrame(const platform::Notification& notification);
    void dismissKeyBoard();
    bool keyBoardIsShow() const { return m_bKeyBordShow || m_bOtherBordShow; }
    void setInputViewEnable(bool enable);
    void resizeChatInputViewToFit(double difference);
    void changeStatusOnInput();
    void changeRecordBtnMode(bool record);
    void showSmileyView();
    void showToolBarView();

    void actionSwitch();
    void onSelectSmiley();
    void onShowToolBar();
    void onSelectkeyboard();
    void onSendMsg();
    void processSendMsg(const QString& text);
    void onTakePicture();
    void onPickPicture();
    void onErpAssignTask();
    void onMoneyTransfer();
    void onVideoChat();
    void onAudioClick();
    void onDrawPicture();
    void actionBeginRecord();
    void actionDragOutsideRecord();
    void actionDragInsideRecord();
    void actionUpOutsideRecord();
    void actionEndRecord();
    void actionInterruptRecord();
    QSizeF contentSizeForTextView(UITextView* textView) const;

    // A gesture recogniser a caller installs with the bar as target and delegate.
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    void handelLongGes(UIGestureRecognizer* gesture);
    void handelTagGes(UIGestureRecognizer* gesture);
    void handelPanGes(UIGestureRecognizer* gesture);

    void systemSmileyDidSelectedAtIndex(int smileyId) override;
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override;
    void smileyDidReturn() override;
    void extSmileyDidSelectedAtIndex(int smileyId) override;
    void smileyViewOnSendMsg() override;
    void reviewSmileyViewDidDismiss(UIGestureRecognizer* gesture, const QVariantMap& smileyMessage) override;
    void toolDidClickedAtIndex(int index) override;

    void layoutSubviews() override;

private:
    void initSubViews();
    void growingTextViewWillChangeHeight(GrowingTextView*, double height) override;
    bool growingTextViewShouldReturn(GrowingTextView*) override;
    void growingTextViewDidBeginEditing(GrowingTextView*) override;
    void growingTextViewDidChange(GrowingTextView*) override;
    void moveTop(qreal top);
    void openBoard(UIView* board, UIView* other, bool resignTwice);
    void setSmileySendEnabled(bool enabled);
    void scrollTextViewToEnd();
    // A hold-to-talk step: the record button's title (a strings-table key), then the delegate's
    // report.
    void recordStep(const QString& titleKey, void (ChatInputViewDelegate::*report)());
    qreal contentHeight() const;

    ChatInputViewDelegate* m_delegate = nullptr; // not owned
    GrowingTextView* m_textView = nullptr;       // owned by the standard input view
    UIView* m_inputToolBarView = nullptr;        // owned as a subview
    UIView* m_standardInputView = nullptr;       // owned by the row strip
    UIButton* m_faceButton = nullptr;            // the buttons are owned by the standard input view
    UIButton* m_toolButton = nullptr;
    UIButton* m_switchButton = nullptr;
    UIButton* m_recordButton = nullptr;
    UIImageView* m_bgImgView = nullptr;          // owned by the row strip
    UIImageView* m_textBgView = nullptr;         // owned by the standard input view
    SmileyView* m_smileyView = nullptr;          // owned as a subview once made
    ToolBarView* m_toolBarView = nullptr;        // owned as a subview once made
    QString m_backupInputStr;
    bool m_bKeyBordShow = false;
    bool m_bOtherBordShow = false;
    QRectF m_standardInputViewFrame;
    platform::ObserverToken m_keyboardWillShow;
    platform::ObserverToken m_keyboardWillHide;
    platform::ObserverToken m_keyboardWillChangeFrame;
};
