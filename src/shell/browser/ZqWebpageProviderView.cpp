#include "shell/browser/ZqWebpageProviderView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {
// A navigation bar's height: with one above the page the label sits higher.
constexpr qreal kNavigationBarHeight = 44;
constexpr qreal kLabelYBelowBar = 21;
constexpr qreal kLabelYFullScreen = 85;
} // namespace

ZqWebpageProviderView::ZqWebpageProviderView(const QRectF& frame)
    : UIView(frame)
{
}

UILabel* ZqWebpageProviderView::webpageProviderLabel()
{
    if (!m_webpageProviderLabel) {
        auto* label = new UILabel(QRectF());
        label->setTextColor(Qt::darkGray);
        label->setFont(UIFont::systemFontOfSize(13));
        label->setBackgroundColor(Qt::transparent);
        addSubview(label);
        m_webpageProviderLabel = label;
    }
    return m_webpageProviderLabel;
}

void ZqWebpageProviderView::setText(const QString& text)
{
    m_text = text;
    if (text.isNull()) {
        setHidden(true);
        return;
    }
    UILabel* label = webpageProviderLabel();
    label->setText(text);
    label->sizeToFit();
    if (!superview())
        return;
    const qreal screenHeight = UIScreen::mainScreen()->applicationFrame().height();
    const bool barAbove = screenHeight >= superview()->bounds().height() + kNavigationBarHeight;
    label->setCenter(QPointF(bounds().center().x(), barAbove ? kLabelYBelowBar : kLabelYFullScreen));
    setHidden(false);
}
