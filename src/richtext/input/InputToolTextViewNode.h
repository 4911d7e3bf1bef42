#pragma once

#include "richtext/input/InputToolNode.h"

#include "ui_framework/view/GrowingTextView.h"
#include "uikit/UIGeometry.h"

#include <QString>

class UILabel;

// What the text field of a tool bar tells the tool bar.
class InputToolTextViewNodeDelegate {
public:
    virtual ~InputToolTextViewNodeDelegate() = default;
    // The Send (Return) key with the field's whole text.
    virtual void onSendText(const QString& text) = 0;
    // The field is about to change height: its old height minus its new one.
    virtual void resizeChatInputViewToFit(double difference) = 0;
    // Whether an edit may happen.
    virtual bool shouldChangeTextInRange(GrowingTextView*, NSRange /*range*/, const QString& /*replacement*/)
    {
        return true;
    }
    virtual void growingTextViewDidChange(const QString& /*text*/) {}
};

// The growing text field of a tool bar: one line at least, 70 points at most (then it
// scrolls); Return sends; it remembers the insertion point for smileys while it is not first
// responder, and removes a whole smiley token when its closing bracket is deleted.
class InputToolTextViewNode : public InputToolNode, private GrowingTextViewDelegate {
public:
    static constexpr double kMaxHeight = 70;

    InputToolTextViewNode();
    ~InputToolTextViewNode() override;

    GrowingTextView* textView() const { return m_textView; }
    // The sum of the field's height changes since creation (old minus new).
    double totalYOffset() const { return m_totalYOffset; }
    const QString& backupInputStr() const { return m_backupInputStr; }
    NSRange selectedRange() const { return m_selectedRange; }
    void setSelectedRange(NSRange range) { m_selectedRange = range; }
    InputToolTextViewNodeDelegate* delegate() const { return m_delegate; }
    // Not owned: the tool bar.
    void setDelegate(InputToolTextViewNodeDelegate* delegate) { m_delegate = delegate; }

    // The growing view's notices (public for the tool bars that drive them directly).
    void growingTextViewWillChangeHeight(GrowingTextView*, double height) override;
    bool growingTextViewShouldReturn(GrowingTextView*) override;
    bool growingTextViewShouldChangeText(GrowingTextView*, NSRange range, const QString& replacement) override;
    void growingTextViewDidChange(GrowingTextView*) override;
    void growingTextViewDidChangeSelection(GrowingTextView*) override;

private:
    GrowingTextView* m_textView; // owned by the tool bar once added
    double m_totalYOffset = 0;
    QString m_backupInputStr;
    NSRange m_selectedRange;
    InputToolTextViewNodeDelegate* m_delegate = nullptr; // not owned
};

// The word counter of the comment tool bars.
class InputToolWordCountNode : public InputToolNode {
public:
    InputToolWordCountNode();
    UILabel* wordCountLabel() const { return m_wordCountLabel; }
    // "count/total", the count coloured by how near it is to the total.
    void setWordCount(quint64 count, quint64 total);

private:
    UILabel* m_wordCountLabel; // owned by the tool bar once added
};
