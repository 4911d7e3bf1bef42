#include "weibo/view/WeiboBottomButton.h"

QRectF WeiboBottomButton::imageRectForContentRect(const QRectF&) const
{
    return kImageRect;
}
