#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/category/BlockExt.h"

#include "ui_framework/detail/OverlayWindow.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"

#include <cmath>
#include <typeinfo>

using namespace std::chrono_literals;

namespace {

UIImage notifyIcon(const char16_t* name)
{
    return UIImage::imageNamed(QString::fromUtf16(name));
}

// Without a super view: of the windows a toast may use, the second when there are two or more
// and it is a plain window, else the first.
UIView* defaultNotifySuperview()
{
    const QList<UIWindow*> windows = ui_framework::detail::toastWindows();
    if (windows.isEmpty())
        return nullptr;
    if (windows.size() < 2)
        return windows.first();
    UIWindow* second = windows[1];
    return typeid(*second) == typeid(UIWindow) ? second : windows.first();
}

} // namespace

const std::vector<NotifyHUD::FadeStep>& NotifyHUD::standardFadeSteps()
{
    static const std::vector<FadeStep> steps{{200ms, 0.2475}, {200ms, 0.495}, {100ms, 0.75}, {1000ms, 0.75},
                                             {200ms, 0.495},  {200ms, 0.2475}, {100ms, 0}};
    return steps;
}

NotifyHUD::NotifyHUD(const UIImage& image, const QString& text, std::optional<double> displayWidth)
    : UIView(customFrameWithWidth(displayWidth.value_or(kDefaultWidth)))
    , m_backgroundView(new UIView(bounds()))
    , m_imageView(new UIImageView())
    , m_textLabel(new UILabel())
    , m_image(image)
    , m_text(text)
{
    setBackgroundColor(Qt::transparent);
    // A toast only tells: a tap on it goes to what lies beneath (the login button, say).
    setUserInteractionEnabled(false);
    m_backgroundView->layer()->setCornerRadius(m_roundness);
    m_backgroundView->layer()->setBorderWidth(1);
    m_backgroundView->layer()->setBorderColor(m_borderColor);
    m_backgroundView->setBackgroundColor(QColor(0, 0, 0, 0));
    addSubview(m_backgroundView);

    m_imageView->setContentMode(UIViewContentMode::Center);
    m_imageView->setBackgroundColor(Qt::transparent);
    m_imageView->setImage(image);
    m_imageView->setAlpha(0);
    placeIcon();
    addSubview(m_imageView);

    const QRectF square = m_backgroundView->frame();
    m_textLabel->setFrame(QRectF(0, std::floor(m_imageView->frame().bottom() + 6), std::floor(square.width()),
                                 std::floor(square.height() / 2)));
    m_textLabel->setFont(UIFont::boldSystemFontOfSize(18));
    m_textLabel->setTextColor(Qt::white);
    m_textLabel->setBackgroundColor(Qt::transparent);
    m_textLabel->setTextAlignment(NSTextAlignment::Center);
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setAlpha(0);
    m_textLabel->setText(text);
    addSubview(m_textLabel);
    adjustTextLabel(m_textLabel);
    recalculateHeight();
}

NotifyHUD::~NotifyHUD() = default;

// MARK: class operations

void NotifyHUD::presentCorrectNotify(const QString& text, UIView* superView)
{
    presentNotifyWithImage(notifyIcon(u"qx_nhud_Checkmark.png"), text, std::nullopt, superView);
}

void NotifyHUD::presentCorrectNotify(const QString& text, uint width, UIView* superView)
{
    presentNotifyWithImage(notifyIcon(u"qx_nhud_Checkmark.png"), text, std::optional<double>(width), superView);
}

void NotifyHUD::presentErrorNotify(const QString& text, UIView* superView)
{
    presentNotifyWithImage(notifyIcon(u"qx_nhud_CloseMark.png"), text, std::nullopt, superView);
}

void NotifyHUD::presentErrorNotify(const QString& text, uint width, UIView* superView)
{
    presentNotifyWithImage(notifyIcon(u"qx_nhud_CloseMark.png"), text, std::optional<double>(width), superView);
}

void NotifyHUD::presentHintNotify(const QString& text, UIView* superView)
{
    presentNotifyWithImage(notifyIcon(u"qx_nhud_lightBulb.png"), text, std::nullopt, superView);
}

void NotifyHUD::presentHintNotify(const QString& text, uint width, UIView* superView)
{
    presentNotifyWithImage(notifyIcon(u"qx_nhud_lightBulb.png"), text, std::optional<double>(width), superView);
}

void NotifyHUD::presentNotifyWithImage(const UIImage& image, const QString& text, UIView* superView)
{
    presentNotifyWithImage(image, text, std::nullopt, superView);
}

void NotifyHUD::presentNotifyWithImage(const UIImage& image, const QString& text, uint width, UIView* superView)
{
    presentNotifyWithImage(image, text, std::optional<double>(width), superView);
}

void NotifyHUD::presentNotifyWithImage(const UIImage& image, const QString& text, std::optional<double> displayWidth,
                                       UIView* superView)
{
    if (NotifyHUD* toast = createNotifyWithImage(image, text, displayWidth, superView))
        toast->presentMe();
}

NotifyHUD* NotifyHUD::createNotifyWithImage(const UIImage& image, const QString& text,
                                            std::optional<double> displayWidth, UIView* superView)
{
    if (!superView)
        superView = defaultNotifySuperview();
    if (!superView)
        return nullptr;
    NotifyHUD* toast = notifyHUDWithImage(image, text, displayWidth);
    // The centre of the super view's own area (its bounds), whatever its origin.
    const QPointF centre = superView->bounds().center();
    toast->setCenter(QPointF(centre.x(), centre.y() - 20));
    superView->addSubview(toast);
    return toast;
}

NotifyHUD* NotifyHUD::notifyHUDWithImage(const UIImage& image, const QString& text, std::optional<double> displayWidth)
{
    return new NotifyHUD(image, text, displayWidth);
}

// MARK: fading

void NotifyHUD::presentMe()
{
    presentMeWithFadeInFadeOutSteps(standardFadeSteps());
}

void NotifyHUD::presentMeWithFadeInFadeOutSteps(std::vector<FadeStep> steps)
{
    m_pendingSteps = std::move(steps);
    if (m_pendingSteps.empty())
        return;
    QPointer<NotifyHUD> guard(this);
    m_fadeInFadeOutTimer.start(platform::DispatchQueue::main(), m_pendingSteps.front().wait, false, [guard] {
        if (guard)
            guard->onTimerFadeInFadeOut();
    });
}

void NotifyHUD::onTimerFadeInFadeOut()
{
    const FadeStep step = m_pendingSteps.front();
    m_pendingSteps.erase(m_pendingSteps.begin());
    if (m_pendingSteps.empty()) {
        removeFromSuperview();
        deleteLater();
        return;
    }
    setCurrentOpacity(step.opacity);
    presentMeWithFadeInFadeOutSteps(std::move(m_pendingSteps));
}

void NotifyHUD::presentWithDuration(double duration, double speed, std::function<void()> completion)
{
    m_animating = true;
    QPointer<NotifyHUD> guard(this);
    const double target = m_destinationOpacity;
    UIView::animate(speed, [this, target] { setCurrentOpacity(target); },
                    [guard, duration, speed, completion = std::move(completion)](bool) mutable {
                        if (guard)
                            guard->fadeAfter(duration, speed, std::move(completion));
                    });
}

void NotifyHUD::fadeAfter(double duration, double speed, std::function<void()> completion)
{
    QPointer<NotifyHUD> guard(this);
    performBlockAfterDelay(
        [guard, speed, completion = std::move(completion)]() mutable {
            if (!guard)
                return;
            UIView::animate(speed, [guard] { guard->setCurrentOpacity(0); },
                            [guard, completion = std::move(completion)](bool) {
                                if (guard)
                                    guard->m_animating = false;
                                if (completion)
                                    completion();
                            });
        },
        duration);
}

// MARK: look

void NotifyHUD::setText(const QString& text)
{
    m_text = text;
    m_textLabel->setText(text);
    adjustTextLabel(m_textLabel);
    recalculateHeight();
}

void NotifyHUD::setImage(const UIImage& image)
{
    m_image = image;
    m_imageView->setImage(image);
    placeIcon();
}

void NotifyHUD::setRoundness(double roundness)
{
    m_roundness = roundness;
    m_backgroundView->layer()->setCornerRadius(roundness);
}

void NotifyHUD::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    m_backgroundView->layer()->setBorderColor(color);
}

void NotifyHUD::setCurrentOpacity(double opacity)
{
    m_currentOpacity = opacity;
    const double shown = opacity > 0 ? 1 : 0;
    m_imageView->setAlpha(shown);
    m_textLabel->setAlpha(shown);
    m_backgroundView->setBackgroundColor(QColor::fromRgbF(0, 0, 0, float(opacity)));
}

void NotifyHUD::placeIcon()
{
    if (m_image.isNull()) {
        m_imageView->setFrame(QRectF());
        return;
    }
    const QSizeF size = m_image.size();
    m_imageView->setFrame(QRectF((m_backgroundView->frame().width() - size.width()) / 2, 10, size.width(), size.height()));
}

void NotifyHUD::placeText(double top, double left, double width)
{
    const QSizeF size = m_textLabel->sizeThatFits(QSizeF(width, 1e6));
    m_textLabel->setFrame(QRectF(left, top, size.width(), size.height()));
}

void NotifyHUD::adjustTextLabel(UILabel* label)
{
    const double width = m_backgroundView->frame().width();
    const QSizeF size = label->sizeThatFits(QSizeF(width, 1e6));
    label->setFrame(QRectF(std::floor((width - size.width()) / 2), label->frame().y(), size.width(), size.height()));
}

void NotifyHUD::recalculateHeight()
{
    QRectF square = m_backgroundView->frame();
    square.setHeight(m_textLabel->frame().bottom() + 10);
    m_backgroundView->setFrame(square);
}

void NotifyHUD::layoutSubviews()
{
    UIView::layoutSubviews();
    recalculateHeight();
}
