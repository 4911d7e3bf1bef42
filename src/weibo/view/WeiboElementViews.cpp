#include "weibo/view/WeiboElementViews.h"

#include "richtext/STChatImageView.h"
#include "richtext/STLinkButton.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace weibo_element_views {

namespace {

const QColor kHighlightColor = QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);
const QColor kLinkTitleColor(QStringLiteral("#338cca"));
const QString kLinkTitle = QStringLiteral("网页链接");

STLinkButton* linkButton(const std::shared_ptr<STLinkElement>& element, const std::function<void(STLinkButton*)>& onTap)
{
    auto* button = new STLinkButton();
    button->setElement(element);
    button->highlightColor = kHighlightColor;
    button->addAction(UIControlEvent::TouchUpInside, [onTap, button](UIControl*, UIEvent*) {
        if (onTap)
            onTap(button);
    });
    return button;
}

} // namespace

UIView* viewForElement(const STElementPtr& element, const Taps& taps)
{
    if (!element)
        return nullptr;
    const auto linkElement = std::dynamic_pointer_cast<STLinkElement>(element);
    if (element->kind() == STElement::Kind::Topic)
        return linkButton(linkElement, taps.topic);
    if (element->kind() == STElement::Kind::AtFriend)
        return linkButton(linkElement, taps.atFriend);
    if (const auto face = std::dynamic_pointer_cast<STFaceElement>(element)) {
        auto* view = new STChatImageView(QRectF());
        view->setClipsToBounds(true);
        const QImage& still = face->image().firstFrame();
        view->imageView()->setImage(UIImage(still, still.devicePixelRatio()));
        return view;
    }
    if (linkElement && linkElement->kind() == STElement::Kind::Link) {
        STLinkButton* button = linkButton(linkElement, taps.link);
        button->layer()->setBorderWidth(0.5);
        button->layer()->setCornerRadius(3);
        button->layer()->setBorderColor(Qt::gray);
        button->cornerRadius = 3;
        button->setTitle(kLinkTitle, UIControlStateFlag::Normal);
        button->setTitleColor(kLinkTitleColor, UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(10));
        return button;
    }
    return nullptr;
}

} // namespace weibo_element_views
