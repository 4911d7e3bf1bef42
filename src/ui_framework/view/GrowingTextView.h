#pragma once

#include "uikit/UITextInputTraits.h"
#include "uikit/UITextView.h"
#include "uikit/UIView.h"

class GrowingTextView;
class UILabel;

// What a growing text view tells its delegate. Every method is optional.
class GrowingTextViewDelegate {
public:
    virtual ~GrowingTextViewDelegate() = default;
    // Before the view takes a new height (points).
    virtual void growingTextViewWillChangeHeight(GrowingTextView*, double /*height*/) {}
    // The return key: true takes it as handled (no new line).
    virtual bool growingTextViewShouldReturn(GrowingTextView*) { return false; }
    virtual void growingTextViewDidBeginEditing(GrowingTextView*) {}
    virtual void growingTextViewDidEndEditing(GrowingTextView*) {}
    virtual bool growingTextViewShouldChangeText(GrowingTextView*, NSRange /*range*/, const QString& /*replacement*/)
    {
        return true;
    }
    // After every change of the text: an accepted edit, or setText().
    virtual void growingTextViewDidChange(GrowingTextView*) {}
    // The selection or the caret moved while editing.
    virtual void growingTextViewDidChangeSelection(GrowingTextView*) {}
};

// A multi-line text input that grows with its text between a least and a most number of
// lines, and shows a placeholder while empty.
class GrowingTextView : public UIView, private UITextViewDelegate {
public:
    explicit GrowingTextView(const QRectF& frame);
    ~GrowingTextView() override;

    QString text() const;
    // The text an input method is still composing; empty when none.
    QString markedText() const;
    void setText(const QString& text);
    void setFont(const QFont& font);
    void setTextAlignment(NSTextAlignment alignment);
    void setPlaceholder(const QString& placeholder);
    QString placeholder() const;
    void setMinNumberOfLines(int lines);
    void setMaxNumberOfLines(int lines);
    // A height limit in points besides the lines (0: none); beyond it the text scrolls.
    void setMaxHeight(double height);
    void setReturnKeyType(UIReturnKeyType type);
    GrowingTextViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(GrowingTextViewDelegate* delegate) { m_delegate = delegate; }
    UITextView* internalTextView() const { return m_textView; }
    bool isEditing() const;

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;

    void layoutSubviews() override;

private:
    bool shouldChangeTextInRange(UITextView*, NSRange range, const QString& replacement) override;
    void textViewDidChange(UITextView*) override;
    void textViewDidBeginEditing(UITextView*) override;
    void textViewDidEndEditing(UITextView*) override;
    void textViewDidChangeSelection(UITextView*) override;

    double heightForLines(int lines) const;
    void refreshHeight();
    void refreshPlaceholder();

    UITextView* m_textView;     // owned as a subview
    UILabel* m_placeholderLabel; // owned as a subview
    GrowingTextViewDelegate* m_delegate = nullptr;
    int m_minLines = 1;
    int m_maxLines = 3;
    double m_maxHeight = 0;
};
