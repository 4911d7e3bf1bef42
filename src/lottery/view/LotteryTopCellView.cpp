#include "lottery/view/LotteryTopCellView.h"

LotteryTopCellView::LotteryTopCellView() = default;

void LotteryTopCellView::setContentWithElementContent(const QVariantMap&, const LotteryEntryWidths&) {}
void LotteryTopCellView::setFontColorToRed() {}

qreal LotteryTopCellView::getPointX(const QRectF& frame)
{
    return frame.x() + frame.width() + 5;
}
