#include "ui_framework/category/UILabel_VerticalAlignmentTop.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UILabel.h"

void verticalAlignmentTopWithText(UILabel* label, const QString& text)
{
    QRectF frame = label->frame();
    const QSizeF size = NSStringSizeWithFont(text, label->font(), QSizeF(frame.width(), 50));
    frame.setHeight(size.height());
    label->setFrame(frame);
    label->setText(text);
}
