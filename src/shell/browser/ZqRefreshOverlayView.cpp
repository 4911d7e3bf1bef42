#include "shell/browser/ZqRefreshOverlayView.h"

#include "platform/Bundle.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

ZqRefreshOverlayView::ZqRefreshOverlayView(const QRectF& frame)
    : UIView(frame)
    , m_tapGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer*) {
        if (m_touchAction)
            m_touchAction();
    }))
{
    addGestureRecognizer(m_tapGestureRecognizer);
}

ZqRefreshOverlayView::~ZqRefreshOverlayView()
{
    // The recogniser goes with the view, which owns it. A label taken out of the view is this view's to delete.
    if (m_hintMessageLabel && !m_hintMessageLabel->superview())
        delete m_hintMessageLabel.data();
}

UILabel* ZqRefreshOverlayView::hintMessageLabel()
{
    if (!m_hintMessageLabel) {
        auto* label = new UILabel();
        label->setText(platform::localizedString(QStringLiteral("ZqWebViewController.hint.message")));
        label->setTextColor(QColor(190, 190, 190));
        label->setBackgroundColor(Qt::transparent);
        label->sizeToFit();
        m_hintMessageLabel = label;
    }
    return m_hintMessageLabel;
}

void ZqRefreshOverlayView::showHintMessageLabel(bool show)
{
    if (show) {
        UILabel* label = hintMessageLabel();
        addSubview(label);
        label->setCenter(bounds().center());
        setHidden(false);
    } else {
        if (m_hintMessageLabel)
            m_hintMessageLabel->removeFromSuperview();
        setHidden(true);
    }
}

void ZqRefreshOverlayView::layoutSubviews()
{
    if (m_hintMessageLabel && m_hintMessageLabel->superview() == this)
        m_hintMessageLabel->setCenter(bounds().center());
}
