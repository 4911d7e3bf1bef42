#include "uikit/UIScreen.h"

#include "uikit/UIApplication.h"
#include "uikit/detail/ScreenHost.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace {

UIScreen* g_mainScreen = nullptr;

} // namespace

UIScreen* UIScreen::mainScreen()
{
    if (!g_mainScreen)
        g_mainScreen = new UIScreen; // lives for the process; its widget goes with the application
    return g_mainScreen;
}

void UIScreen::releaseDisplay()
{
    if (g_mainScreen)
        delete g_mainScreen->m_display;
}

QRectF UIScreen::applicationFrame() const
{
    const qreal top = UIApplication::sharedApplication()->isStatusBarHidden() ? 0 : 20;
    return bounds().adjusted(0, top, 0, 0);
}

QWidget* UIScreen::displayWidget()
{
    if (!m_display) {
        m_display = new detail::ScreenHost(bounds().size().toSize());
        QObject::connect(m_display, &QObject::destroyed, [this] { m_display = nullptr; });
        qAddPostRoutine(&UIScreen::releaseDisplay);
    }
    return m_display;
}

QImage UIScreen::snapshot(qreal pixelRatio)
{
    UIApplication::sharedApplication()->layoutAllWindows();
    QWidget* display = displayWidget();
    if (pixelRatio <= 0)
        return display->grab().toImage();
    QImage image((QSizeF(display->size()) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::black);
    QPainter painter(&image);
    display->render(&painter);
    return image;
}
