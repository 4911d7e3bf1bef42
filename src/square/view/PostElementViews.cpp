#include "square/view/PostElementViews.h"

#include "richtext/STLinkButton.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <memory>

namespace post_element_views {

namespace {

const QColor kHighlightColor = QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);
const QString kLinkTitle = QStringLiteral("网页链接");

UIView* imageViewFor(const AnimatedImage& image)
{
    auto* view = new UIImageView(QRectF());
    view->layer()->setCornerRadius(0);
    view->setImage(UIImage(image.firstFrame(), image.firstFrame().devicePixelRatio()));
    return view;
}

} // namespace

UIView* viewForElement(const STElementPtr& element, const Taps& taps, Pictures pictures)
{
    if (const auto mention = std::dynamic_pointer_cast<STAtFriendElement>(element)) {
        auto* button = new STLinkButton();
        button->setElement(mention);
        button->highlightColor = kHighlightColor;
        const quint64 uid = mention->friendId.toULongLong();
        button->addAction(UIControlEvent::TouchUpInside, [tap = taps.mention, uid](UIControl*, UIEvent*) {
            if (tap)
                tap(uid);
        });
        return button;
    }
    if (const auto link = std::dynamic_pointer_cast<STLinkElement>(element)) {
        if (link->kind() != STElement::Kind::Link)
            return nullptr;
        auto* button = new STLinkButton();
        button->setElement(link);
        button->highlightColor = kHighlightColor;
        button->cornerRadius = 3;
        button->layer()->setBorderWidth(0.5);
        button->layer()->setBorderColor(Qt::gray);
        button->layer()->setCornerRadius(3);
        button->setTitle(kLinkTitle, UIControlStateFlag::Normal);
        button->setTitleColor(QColor(QStringLiteral("#338cca")), UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(10));
        button->addAction(UIControlEvent::TouchUpInside, [tap = taps.link, text = link->linkText](UIControl*, UIEvent*) {
            if (tap && !text.isEmpty())
                tap(text);
        });
        return button;
    }
    if (pictures == Pictures::None)
        return nullptr;
    if (const auto picture = std::dynamic_pointer_cast<STImageElement>(element))
        return imageViewFor(picture->image());
    if (const auto face = std::dynamic_pointer_cast<STFaceElement>(element))
        return imageViewFor(face->image());
    return nullptr;
}

} // namespace post_element_views
