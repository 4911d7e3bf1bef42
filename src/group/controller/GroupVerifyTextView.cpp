#include "group/controller/GroupVerifyTextView.h"

#include "uikit/UITextView.h"

QString GroupVerifyTextView::markedText() const
{
    return internalTextView()->markedText();
}
