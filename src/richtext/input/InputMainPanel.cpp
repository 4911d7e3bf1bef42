#include "richtext/input/InputMainPanel.h"

InputMainPanel::InputMainPanel(const QRectF& frame) : UIView(frame)
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
}
