#include "ui_framework/hud/NotifyHUDExt.h"

#include "ui_framework/detail/OverlayWindow.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr double kTitledToastFadeSeconds = 0.5;

} // namespace

void NotifyHUDExt::presentNotifyWithDuration(double duration, const UIImage& image, const QString& title,
                                             const QString& text, std::optional<double> displayWidth, UIView* superView)
{
    NotifyHUDExt* toast = createNotifyWithImage(image, title, text, displayWidth, superView);
    if (!toast)
        return;
    QPointer<NotifyHUDExt> guard(toast);
    toast->presentWithDuration(duration, kTitledToastFadeSeconds, [guard] {
        if (guard) {
            guard->removeFromSuperview();
            guard->deleteLater();
        }
    });
}

NotifyHUDExt* NotifyHUDExt::createNotifyWithImage(const UIImage& image, const QString& title, const QString& text,
                                                  std::optional<double> displayWidth, UIView* superView)
{
    if (!superView) {
        const QList<UIWindow*> windows = ui_framework::detail::toastWindows();
        if (windows.isEmpty())
            return nullptr;
        superView = windows.size() >= 2 ? windows[1] : windows.first();
    }
    NotifyHUDExt* toast = notifyHUDWithImage(image, title, text, displayWidth);
    const QPointF centre = superView->bounds().center();
    toast->setCenter(QPointF(centre.x(), centre.y() - 20));
    superView->addSubview(toast);
    return toast;
}

NotifyHUDExt* NotifyHUDExt::notifyHUDWithImage(const UIImage& image, const QString& title, const QString& text,
                                               std::optional<double> displayWidth)
{
    return new NotifyHUDExt(image, title, text, displayWidth);
}

NotifyHUDExt::NotifyHUDExt(const UIImage& image, const QString& title, const QString& text,
                           std::optional<double> displayWidth)
    : NotifyHUD(image, text, displayWidth)
    , m_title(title)
    , m_titleLabel(new UILabel(QRectF(0, 0, std::floor(backgroundView()->frame().width()), 40)))
{
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(24));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setAlpha(0);
    m_titleLabel->setText(title);
    addSubview(m_titleLabel);
    imageView()->setContentMode(UIViewContentMode::ScaleToFill);
    setNeedsLayout();
}

void NotifyHUDExt::setCurrentOpacity(double opacity)
{
    NotifyHUD::setCurrentOpacity(opacity);
    m_titleLabel->setAlpha(opacity > 0 ? 1 : 0);
}

void NotifyHUDExt::layoutSubviews()
{
    const double width = backgroundView()->frame().width();
    m_titleLabel->setFrame(QRectF(0, 10, width, 40));
    QRectF icon = imageView()->frame();
    icon.moveTop(m_titleLabel->frame().bottom() + 10);
    imageView()->setFrame(icon);
    placeText(std::floor(icon.bottom()) + 20, 10, width - 20);
    NotifyHUD::layoutSubviews();
}
