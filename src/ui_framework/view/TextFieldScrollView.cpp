#include "ui_framework/view/TextFieldScrollView.h"

TextFieldScrollView::TextFieldScrollView(const QRectF& frame) : UIScrollView(frame) {}

void TextFieldScrollView::setFullFrame()
{
    if (m_isFullFrame)
        return;
    changeHeight(kKeyboardHeight);
    m_isFullFrame = true;
}

void TextFieldScrollView::setFrameSmaller()
{
    if (!m_isFullFrame)
        return;
    changeHeight(-kKeyboardHeight);
    m_isFullFrame = false;
}

void TextFieldScrollView::changeHeight(qreal delta)
{
    QRectF rect = frame();
    rect.setHeight(rect.height() + delta);
    setFrame(rect);
    setNeedsLayout();
}

void TextFieldScrollView::textFieldDidBeginEditing(UITextField* field)
{
    if (m_textFieldDelegate)
        m_textFieldDelegate->textFieldDidBeginEditing(field);
}

void TextFieldScrollView::textFieldDidEndEditing(UITextField* field)
{
    if (m_textFieldDelegate)
        m_textFieldDelegate->textFieldDidEndEditing(field);
}

bool TextFieldScrollView::shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement)
{
    return m_textFieldDelegate ? m_textFieldDelegate->shouldChangeCharactersInRange(field, range, replacement) : true;
}
