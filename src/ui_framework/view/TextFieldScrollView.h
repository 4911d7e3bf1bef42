#pragma once

#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"

// A scroll view that gives up 215 points of height while the keyboard shows and takes them
// back after, and passes its text fields' editing callbacks on to a delegate of its own.
// Make it the delegate of the text fields inside it.
class TextFieldScrollView : public UIScrollView, public UITextFieldDelegate {
public:
    static constexpr qreal kKeyboardHeight = 215;

    explicit TextFieldScrollView(const QRectF& frame = QRectF());

    bool isFullFrame() const { return m_isFullFrame; }
    // Grows back by the keyboard's height; nothing when already full.
    void setFullFrame();
    // Shrinks by the keyboard's height; nothing when already smaller.
    void setFrameSmaller();

    UITextFieldDelegate* textFieldDelegate() const { return m_textFieldDelegate; }
    void setTextFieldDelegate(UITextFieldDelegate* delegate) { m_textFieldDelegate = delegate; } // not owned

    void textFieldDidBeginEditing(UITextField* field) override;
    void textFieldDidEndEditing(UITextField* field) override;
    // The delegate's answer; yes without a delegate.
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;

private:
    void changeHeight(qreal delta);

    bool m_isFullFrame = true;
    UITextFieldDelegate* m_textFieldDelegate = nullptr;
};
