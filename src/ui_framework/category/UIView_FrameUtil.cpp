#include "ui_framework/category/UIView_FrameUtil.h"

qreal orientationWidth(const UIView* view, int orientation)
{
    return zeb_isLandscape(orientation) == zeb_isLandscape(kZEBStatusBarOrientation) ? width(view) : height(view);
}

qreal orientationHeight(const UIView* view, int orientation)
{
    return zeb_isLandscape(orientation) ? width(view) : height(view);
}
