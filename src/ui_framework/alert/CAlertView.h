#pragma once

#include "ui_framework/view/GrowingTextView.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"

#include "platform/NotificationCenter.h"

#include <QVariantMap>

#include <vector>

class UIImageView;

// Receives what the input alert's user chose, as one map:
//   "tag"        the alert's viewTag
//   "clickIndex" 0 for Confirm (and the return key), 1 for Cancel
//   "strMsg"     the text typed
//   "bIsDismiss" Confirm only, 0; a delegate that stores a non-zero number keeps the alert
//                open (the keyboard goes away)
class CAlertViewDelegate {
public:
    virtual ~CAlertViewDelegate() = default;
    virtual void alertCallBack(QVariantMap& result) = 0;
};

// An alert that asks for one short text: a card with a title, an optional explanatory line, a
// growing input of one or two lines and Cancel and Confirm buttons, over a dimmed screen. It
// follows the keyboard, can refuse a text longer than a limit, and belongs to its window while
// shown (the creator need not keep it). Main thread only.
class CAlertView : public UIView, private GrowingTextViewDelegate, private UIGestureRecognizerDelegate {
public:
    // Builds the alert; `label` may be empty; `value` is the input's first text.
    CAlertView(const QString& title, const QString& label, const QString& value);
    ~CAlertView() override;

    void setPlaceholder(const QString& placeholder);
    // The longest text accepted, in UTF-16 code units; 0 (the default) accepts any length.
    quint64 limitedCount() const { return m_limitedCount; }
    void setLimitedCount(quint64 count) { m_limitedCount = count; }
    CAlertViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it (or close the alert) before the delegate goes.
    void setDelegate(CAlertViewDelegate* delegate) { m_delegate = delegate; }
    int viewTag() const { return m_viewTag; }
    void setViewTag(int tag) { m_viewTag = tag; }

    // Shows the alert in the key window (the first window when there is no key window or the
    // system's alert window is key) and focuses the input 0.3 s later.
    void show();
    void showWithBecomeFirstResponder(bool focus);
    // Stops following the keyboard and leaves the window (the alert is deleted soon after).
    void dismissAlertView();

    void onBtnOk();
    void onBtnCancel();

    UIImageView* bkgView() const { return m_bkgView; }
    GrowingTextView* txtInput() const { return m_txtInput; }

private:
    void registerForKeyboardNotifications();
    void unregisterForKeyboardNotifications();
    void keyboardWillChangeFrame(const platform::Notification& note);
    void handleSingleTap();

    void growingTextViewWillChangeHeight(GrowingTextView* view, double height) override;
    bool growingTextViewShouldReturn(GrowingTextView* view) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;

    UIImageView* m_bkgView;       // owned as a subview
    GrowingTextView* m_txtInput;  // owned by m_bkgView
    quint64 m_limitedCount = 0;
    CAlertViewDelegate* m_delegate = nullptr;
    int m_viewTag = 0;
    std::vector<platform::ObserverToken> m_keyboardObservations;
};
