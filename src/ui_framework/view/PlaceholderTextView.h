#pragma once

#include "uikit/UITextView.h"

class UILabel;

// A multi-line text view that shows a grey placeholder while its text is empty. The owner asks
// it to refresh the placeholder after changing the text (the view's delegate is the owner's).
class PlaceholderTextView : public UITextView {
public:
    explicit PlaceholderTextView(const QRectF& frame = QRectF());

    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    // Shows the placeholder exactly when the text is empty.
    void refreshPlaceholder();
    UILabel* placeholderLabel() const { return m_placeholderLabel; }

    void layoutSubviews() override;

private:
    UILabel* m_placeholderLabel; // owned as a subview
};
