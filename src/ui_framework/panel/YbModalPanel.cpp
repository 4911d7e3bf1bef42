#include "ui_framework/panel/YbModalPanel.h"

#include "uikit/CALayer.h"

#include "platform/DispatchQueue.h"

#include <QRandomGenerator>

namespace {

constexpr double kGrowSeconds = 0.3;
constexpr double kBounceStepSeconds = 0.1;
constexpr double kShrinkSeconds = 0.3;
const UIViewAutoresizing kPanelStretching = UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight;

QTransform scaled(qreal factor)
{
    return QTransform::fromScale(factor, factor);
}

} // namespace

YbModalPanel::YbModalPanel(const QRectF& frame)
    : UIView(frame)
    , m_contentContainer(new UIView(bounds()))
    , m_contentView(new UIView)
{
    setAutoresizingMask(kPanelStretching);
    setAutoresizesSubviews(true);
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5f));
    setTag(int(QRandomGenerator::global()->generate() & 0x7fff));

    m_contentContainer->setAutoresizingMask(kPanelStretching);
    m_contentContainer->setAutoresizesSubviews(true);
    m_contentContainer->setBackgroundColor(Qt::transparent);
    addSubview(m_contentContainer);

    m_contentView->setBackgroundColor(Qt::transparent);
    m_contentView->setAutoresizingMask(kPanelStretching);
    m_contentView->setAutoresizesSubviews(true);
    m_contentContainer->addSubview(m_contentView);
    roundedRect();
    // The back key closes the panel as its close button does.
    setBackKeyClose([this] { standardCloseProcess(); });
}

YbModalPanel::~YbModalPanel()
{
    m_delegate = nullptr;
}

UIView* YbModalPanel::roundedRect()
{
    if (!m_roundedRect) {
        m_roundedRect = new UIView;
        m_roundedRect->setClipsToBounds(true);
        m_roundedRect->setBackgroundColor(m_contentColor);
        m_roundedRect->layer()->setBorderColor(m_borderColor);
        m_roundedRect->layer()->setBorderWidth(m_borderWidth);
        m_roundedRect->layer()->setCornerRadius(m_cornerRadius);
        m_contentContainer->insertSubview(m_roundedRect, 0);
    }
    return m_roundedRect;
}

void YbModalPanel::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    roundedRect()->layer()->setCornerRadius(radius);
}

void YbModalPanel::setBorderWidth(qreal width)
{
    m_borderWidth = width;
    roundedRect()->layer()->setBorderWidth(width);
}

void YbModalPanel::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    roundedRect()->layer()->setBorderColor(color);
}

void YbModalPanel::setContentColor(const QColor& color)
{
    m_contentColor = color;
    roundedRect()->setBackgroundColor(color);
}

// In the panel's own coordinates: a panel placed away from its superview's origin keeps its card
// inside it.
QRectF YbModalPanel::roundedRectFrame() const
{
    const QRectF area = bounds();
    if (m_lockOuterMargin)
        return area.adjusted(m_outerMargin, m_outerMargin, -m_outerMargin, -m_outerMargin);
    return area.adjusted(m_outerMargins.left, m_outerMargins.top, -m_outerMargins.right, -m_outerMargins.bottom);
}

QRectF YbModalPanel::contentViewFrame() const
{
    const QRectF card = roundedRectFrame();
    if (m_lockInnerMargin)
        return card.adjusted(m_innerMargin, m_innerMargin, -m_innerMargin, -m_innerMargin);
    return card.adjusted(m_innerMargins.left, m_innerMargins.top, -m_innerMargins.right, -m_innerMargins.bottom);
}

void YbModalPanel::layoutSubviews()
{
    UIView::layoutSubviews();
    roundedRect()->setFrame(roundedRectFrame());
    m_contentView->setFrame(contentViewFrame());
}

QString YbModalPanel::description() const
{
    return QStringLiteral("<YbModalPanel %1>").arg(tag());
}

void YbModalPanel::showFromPoint(const QPointF& point)
{
    m_startEndPoint = point;
    m_contentContainer->setCenter(point);
    show();
}

void YbModalPanel::show()
{
    if (m_delegate)
        m_delegate->willShowModalPanel(this);
    showAnimationStarting();
    setAlpha(0);
    m_contentContainer->setTransform(scaled(0.00001));
    QPointer<YbModalPanel> self(this);
    const QPointF middle = bounds().center();
    UIView::animate(
        kGrowSeconds, 0, UIViewAnimationOption::AllowUserInteraction,
        [self, middle] {
            self->setAlpha(1);
            self->m_contentContainer->setCenter(middle);
            self->m_contentContainer->setTransform(scaled(self->m_shouldBounce ? 1.05 : 1.0));
        },
        [self](bool) {
            if (!self)
                return;
            if (self->m_shouldBounce)
                self->bounce();
            else
                self->shown();
        });
}

void YbModalPanel::bounce()
{
    showAnimationPart1Finished();
    QPointer<YbModalPanel> self(this);
    const auto step = [self](qreal factor, std::function<void()> next) {
        UIView::animate(
            kBounceStepSeconds, [self, factor] { self->m_contentContainer->setTransform(scaled(factor)); },
            [self, next = std::move(next)](bool) {
                if (self)
                    next();
            });
    };
    step(0.95, [self, step] {
        self->showAnimationPart2Finished();
        step(1.02, [self, step] {
            self->showAnimationPart3Finished();
            step(1.0, [self] { self->shown(); });
        });
    });
}

void YbModalPanel::shown()
{
    showAnimationFinished();
    if (m_delegate)
        m_delegate->didShowModalPanel(this);
}

void YbModalPanel::shrink(std::function<void(bool finished)> done)
{
    QPointer<YbModalPanel> self(this);
    const QPointF point = m_startEndPoint;
    UIView::animate(
        kShrinkSeconds,
        [self, point] {
            self->setAlpha(0);
            if (!point.isNull())
                self->m_contentContainer->setCenter(point);
            self->m_contentContainer->setTransform(scaled(0.0001));
        },
        [self, done = std::move(done)](bool finished) {
            if (self && done)
                done(finished);
        });
}

void YbModalPanel::hide()
{
    if (m_delegate)
        m_delegate->willCloseModalPanel(this);
    setBackKeyClose({}); // going: the next key press is for what lies beneath
    shrink([this](bool) {
        if (m_delegate)
            m_delegate->didCloseModalPanel(this);
        removeFromSuperview();
        // Out of its superview nothing owns the panel: it goes on the next turn of the main
        // queue, once whoever closed it has returned.
        platform::DispatchQueue::main()->async([gone = QPointer<YbModalPanel>(this)] { delete gone.data(); });
    });
}

void YbModalPanel::hideWithOnComplete(std::function<void(bool finished)> onComplete)
{
    shrink(std::move(onComplete));
}

void YbModalPanel::standardCloseProcess()
{
    if (m_delegate) {
        if (const std::optional<bool> close = m_delegate->shouldCloseModalPanel(this)) {
            if (*close)
                hide();
            return;
        }
    }
    if (m_onClosePressed)
        m_onClosePressed(this);
    else
        hide();
}
