#pragma once

#include "uikit/UITextView.h"

class UILabel;

// The post editor's text area: a multi-line text view that shows a grey placeholder while its
// text is empty. The owner asks it to refresh the placeholder after changing the text.
class PostEditorTextView : public UITextView {
public:
    explicit PostEditorTextView(const QRectF& frame = QRectF());

    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    // Shows the placeholder exactly when the text is empty.
    void refreshPlaceholder();
    UILabel* placeholderLabel() const { return m_placeholderLabel; }

    void layoutSubviews() override;

private:
    UILabel* m_placeholderLabel; // owned as a subview
};
