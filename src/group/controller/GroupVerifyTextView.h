#pragma once

#include "ui_framework/view/GrowingTextView.h"

// The request text field of the join-request screen: a growing text view with a placeholder
// that keeps the caret line visible as it grows. Main thread.
class GroupVerifyTextView : public GrowingTextView {
public:
    using GrowingTextView::GrowingTextView;

    // The input method's composition not yet committed; empty when none is open.
    QString markedText() const;
};
