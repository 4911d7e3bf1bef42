#include "ui_framework/pull_refresh/detail/ArrowRefreshParts.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace ui_framework::detail {

namespace {

constexpr double kArrowFlipSeconds = 0.18;

} // namespace

UILabel* makeArrowRefreshLabel(const QRectF& frame, bool bold)
{
    auto* label = new UILabel(frame);
    label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    label->setFont(bold ? UIFont::boldSystemFontOfSize(12) : UIFont::systemFontOfSize(12));
    label->setTextColor(QColor(87, 108, 137));
    label->setShadowColor(QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    label->setShadowOffset(QSizeF(0, 1));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

ArrowRefreshParts::ArrowRefreshParts(UIView* owner, const UIImage& arrowImage, const QRectF& arrowFrame,
                                     const QRectF& spinnerFrame)
    : m_status(makeArrowRefreshLabel(QRectF(0, owner->bounds().height() - 48, owner->bounds().width(), 20), true))
    , m_arrow(new UIImageView(arrowFrame))
    , m_spinner(new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray))
{
    owner->addSubview(m_status);
    m_arrow->setImage(arrowImage);
    m_arrow->setContentMode(UIViewContentMode::ScaleAspectFit);
    owner->addSubview(m_arrow);
    m_spinner->setFrame(spinnerFrame);
    owner->addSubview(m_spinner);
}

void ArrowRefreshParts::show(State state, State previous, const StatusTextKeys& keys)
{
    switch (state) {
    case Pulling:
        m_status->setText(platform::localizedString(keys.pulling));
        UIView::animate(kArrowFlipSeconds, [this] { m_arrow->setTransform(QTransform().rotate(180)); });
        break;
    case Normal:
        m_status->setText(platform::localizedString(keys.normal));
        if (previous == Pulling)
            UIView::animate(kArrowFlipSeconds, [this] { m_arrow->setTransform(QTransform()); });
        else
            m_arrow->setTransform(QTransform());
        m_arrow->setHidden(false);
        m_spinner->stopAnimating();
        break;
    case Loading:
        m_status->setText(platform::localizedString(keys.loading));
        m_arrow->setHidden(true);
        m_spinner->startAnimating();
        break;
    }
}

} // namespace ui_framework::detail
