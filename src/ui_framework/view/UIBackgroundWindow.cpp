#include "ui_framework/view/UIBackgroundWindow.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

#include <QRadialGradient>

namespace {

const QString kStatusBarOrientationChanged = QStringLiteral("UIApplicationDidChangeStatusBarOrientationNotification");

} // namespace

UIBackgroundWindow* UIBackgroundWindow::sharedInstance()
{
    // Lives for the process, as the application's windows do.
    static UIBackgroundWindow* const shared = new UIBackgroundWindow();
    return shared;
}

UIBackgroundWindow::UIBackgroundWindow() : UIWindow(UIScreen::mainScreen()->bounds())
{
    setWindowLevel(UIWindowLevelStatusBar);
    setAlertOverlay(true);
    setUserInteractionEnabled(false);
    setBackgroundColor(QColor::fromRgbF(0.4F, 0.4F, 0.4F, 0.5F));
    m_orientationChanges = platform::NotificationCenter::defaultCenter().addObserver(
        kStatusBarOrientationChanged, [this](const platform::Notification&) { setRotation(); });
    setRotation();
}

void UIBackgroundWindow::setVignetteBackground(bool vignette)
{
    m_vignetteBackground = vignette;
    setNeedsDisplay();
}

void UIBackgroundWindow::addToMainWindow(UIView* view)
{
    setRotation();
    if (subviews().contains(view))
        return;
    if (isHidden()) {
        m_previousKeyWindow = UIApplication::sharedApplication()->keyWindow();
        setAlpha(0);
        makeKeyAndVisible();
    }
    setUserInteractionEnabled(true);
    if (!subviews().isEmpty())
        subviews().last()->setUserInteractionEnabled(false);
    if (!m_backgroundImage.isNull()) {
        auto* picture = new UIImageView(m_backgroundImage);
        picture->setFrame(bounds());
        picture->setContentMode(UIViewContentMode::ScaleToFill);
        addSubview(picture);
        m_backgroundImage = UIImage();
    }
    addSubview(view);
}

void UIBackgroundWindow::reduceAlphaIfEmpty()
{
    const QList<UIView*> views = subviews();
    if (views.size() == 1 || (views.size() == 2 && dynamic_cast<UIImageView*>(views.first()))) {
        setAlpha(0);
        setUserInteractionEnabled(false);
    }
}

void UIBackgroundWindow::removeView(UIView* view)
{
    view->removeFromSuperview();
    view->deleteLater();
    const QList<UIView*> others = subviews();
    for (UIView* other : others) {
        other->removeFromSuperview();
        other->deleteLater();
    }
    setUserInteractionEnabled(false);
    setHidden(true);
    if (m_previousKeyWindow)
        m_previousKeyWindow->makeKeyWindow();
    m_previousKeyWindow = nullptr;
}

void UIBackgroundWindow::setRotation()
{
    setFrame(UIScreen::mainScreen()->bounds());
    layoutSubviews();
}

void UIBackgroundWindow::drawRect(QPainter& painter, const QRectF& rect)
{
    UIWindow::drawRect(painter, rect);
    if (!m_backgroundImage.isNull() || !m_vignetteBackground)
        return;
    const QRectF area = bounds();
    QRadialGradient vignette(area.center(), std::min(area.width(), area.height()));
    vignette.setColorAt(0, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.75F));
    vignette.setSpread(QGradient::PadSpread);
    painter.fillRect(area, vignette);
}
