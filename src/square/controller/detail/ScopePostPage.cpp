#include "square/controller/detail/ScopePostPage.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

namespace {

constexpr qreal kSupsensionSize = 52;
constexpr qreal kSupsensionBottom = 62;

} // namespace

UIButton* addSupsensionButton(UIView* view, std::function<void()> tapped)
{
    const QRectF frame = view->frame();
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(QRectF(frame.width() - kSupsensionSize, frame.height() - kSupsensionBottom, kSupsensionSize,
                            kSupsensionSize));
    button->setBackgroundColor(Qt::transparent);
    button->setImage(UIImage::imageNamed(QStringLiteral("page_reflesh.png")), UIControlStateFlag::Normal);
    button->setImageEdgeInsets(UIEdgeInsets{5, 5, 5, 5});
    button->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleTopMargin);
    button->addAction(UIControlEvent::TouchUpInside, [tapped = std::move(tapped)](UIControl*, UIEvent*) { tapped(); });
    view->addSubview(button);
    return button;
}
