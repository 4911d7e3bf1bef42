#include "richtext/input/InputToolPanel.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/detail/InputResources.h"

#include "uikit/UIImageView.h"

InputToolPanel::InputToolPanel(const QRectF& frame, bool hasExtraBtn) : UIView(frame), m_hasExtraBtn(hasExtraBtn)
{
    m_background = new UIImageView(richtext_input::detail::inputImage(QStringLiteral("chat_public_bottom_bg.png")));
    m_background->setFrame(bounds());
    m_background->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(m_background);
}

void InputToolPanel::changeMainPanel(UIView* board)
{
    if (m_inputToolPanelDelegate)
        m_inputToolPanelDelegate->changeMainPanel(board);
}

void InputToolPanel::resizeWithPanel(double difference)
{
    if (m_delegate)
        m_delegate->chatInputViewTopChange(difference);
    QRectF rect = frame();
    rect.setHeight(rect.height() - difference);
    setFrame(rect);
    if (UIView* panel = superview()) {
        QRectF panelRect = panel->frame();
        panelRect.setTop(panelRect.top() + difference);
        UIView::performWithoutAnimation([panel, panelRect] { panel->setFrame(panelRect); });
    }
}
