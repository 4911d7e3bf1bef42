#include "foundation_sdk/ui/ZEBViewBackground.h"

#include "uikit/UIView.h"

namespace {

ZqBackgroundImageView* findBackground(const UIView* view)
{
    for (UIView* child : view->subviews()) {
        if (auto* background = dynamic_cast<ZqBackgroundImageView*>(child))
            return background;
    }
    return nullptr;
}

} // namespace

bool hasBackgroundImageView(const UIView* view)
{
    return findBackground(view) != nullptr;
}

ZqBackgroundImageView* backgroundImageView(UIView* view)
{
    if (ZqBackgroundImageView* found = findBackground(view))
        return found;
    auto* background = new ZqBackgroundImageView(view->bounds());
    background->setAutoresizesSubviews(true);
    background->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    background->setContentMode(UIViewContentMode::ScaleAspectFill);
    view->addSubview(background);
    view->sendSubviewToBack(background);
    return background;
}

UIImage backgroundImage(UIView* view)
{
    return backgroundImageView(view)->image();
}

void setBackgroundImage(UIView* view, const UIImage& image)
{
    ZqBackgroundImageView* background = backgroundImageView(view);
    if (image.isNull()) {
        background->setImage({});
        background->removeFromSuperview();
        background->deleteLater();
        return;
    }
    background->setFrame(QRectF(0, 0, view->frame().width(), view->frame().height()));
    background->setImage(image);
    background->setNeedsDisplay();
}
