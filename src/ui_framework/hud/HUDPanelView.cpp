#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

namespace {

constexpr double kHudFadeSeconds = 0.3;
constexpr double kHudPadding = 4; // between the spinner, the label and the details

} // namespace

HUDPanelView::HUDPanelView(UIView* view)
    : UIView(view ? view->bounds() : QRectF())
    , m_panel(new UIView())
    , m_indicator(new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge))
    , m_label(new UILabel())
    , m_detailsLabel(new UILabel())
{
    setBackgroundColor(Qt::transparent);
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setAlpha(0);
    setHidden(true);
    m_panel->setBackgroundColor(QColor(0, 0, 0, 204));
    m_panel->layer()->setCornerRadius(10);
    addSubview(m_panel);
    m_panel->addSubview(m_indicator);
    for (UILabel* label : {m_label, m_detailsLabel}) {
        label->setTextColor(Qt::white);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setNumberOfLines(0);
        m_panel->addSubview(label);
    }
    m_label->setFont(UIFont::boldSystemFontOfSize(16));
    m_detailsLabel->setFont(UIFont::boldSystemFontOfSize(12));
}

HUDPanelView::~HUDPanelView() = default;

void HUDPanelView::setMode(Mode mode)
{
    m_mode = mode;
    setNeedsLayout();
}

QString HUDPanelView::labelText() const
{
    return m_label->text();
}

void HUDPanelView::setLabelText(const QString& text)
{
    m_label->setText(text);
    setNeedsLayout();
}

QString HUDPanelView::detailsLabelText() const
{
    return m_detailsLabel->text();
}

void HUDPanelView::setDetailsLabelText(const QString& text)
{
    m_detailsLabel->setText(text);
    setNeedsLayout();
}

void HUDPanelView::setDetailsLabelFont(const QFont& font)
{
    m_detailsLabel->setFont(font);
    setNeedsLayout();
}

void HUDPanelView::setMargin(double margin)
{
    m_margin = margin;
    setNeedsLayout();
}

void HUDPanelView::setYOffset(double offset)
{
    m_yOffset = offset;
    setNeedsLayout();
}

void HUDPanelView::layoutSubviews()
{
    UIView::layoutSubviews();
    const double maxWidth = std::max(0.0, bounds().width() - 4 * m_margin);
    const bool spinning = m_mode == Mode::Indeterminate;
    m_indicator->setHidden(!spinning);
    if (spinning && m_showing)
        m_indicator->startAnimating();
    else
        m_indicator->stopAnimating();

    QSizeF indicatorSize = spinning ? m_indicator->sizeThatFits(QSizeF()) : QSizeF();
    auto fitted = [maxWidth](UILabel* label) {
        return label->text().isEmpty() ? QSizeF() : label->sizeThatFits(QSizeF(maxWidth, 1e6));
    };
    const QSizeF labelSize = fitted(m_label);
    const QSizeF detailsSize = fitted(m_detailsLabel);

    double width = std::max({indicatorSize.width(), labelSize.width(), detailsSize.width()});
    double height = indicatorSize.height();
    for (const QSizeF& part : {labelSize, detailsSize}) {
        if (!part.isEmpty())
            height += (height > 0 ? kHudPadding : 0) + part.height();
    }
    width += 2 * m_margin;
    height += 2 * m_margin;
    const QPointF centre(bounds().center().x(), bounds().center().y() + m_yOffset);
    m_panel->setFrame(QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height));

    double y = m_margin;
    auto place = [&](UIView* part, const QSizeF& size) {
        if (size.isEmpty()) {
            part->setFrame(QRectF());
            return;
        }
        part->setFrame(QRectF((width - size.width()) / 2, y, size.width(), size.height()));
        y += size.height() + kHudPadding;
    };
    place(m_indicator, indicatorSize);
    place(m_label, labelSize);
    place(m_detailsLabel, detailsSize);
}

void HUDPanelView::show(bool animated)
{
    m_hideTimer.stop();
    m_showing = true;
    // Over the screen, the panel is a layer the back key closes before the screen hears it.
    setBackKeyClose([this] { hide(true); });
    setHidden(false);
    setNeedsLayout();
    if (animated)
        UIView::animate(kHudFadeSeconds, [this] { setAlpha(1); });
    else
        setAlpha(1);
}

void HUDPanelView::hide(bool animated)
{
    m_hideTimer.stop();
    m_showing = false;
    setBackKeyClose({}); // going: the next key press is for what lies beneath
    if (!animated) {
        setAlpha(0);
        finishHiding();
        return;
    }
    QPointer<HUDPanelView> guard(this);
    UIView::animate(kHudFadeSeconds, [this] { setAlpha(0); }, [guard](bool) {
        // A show during the fade keeps the panel.
        if (guard && !guard->m_showing)
            guard->finishHiding();
    });
}

void HUDPanelView::hide(bool animated, double delaySeconds)
{
    QPointer<HUDPanelView> guard(this);
    m_hideTimer.start(platform::DispatchQueue::main(), std::chrono::milliseconds(qRound64(delaySeconds * 1000)), false,
                      [guard, animated] {
                          if (guard)
                              guard->hide(animated);
                      });
}

void HUDPanelView::finishHiding()
{
    setHidden(true);
    if (m_removeOnHide) {
        removeFromSuperview();
        deleteLater();
    }
}
