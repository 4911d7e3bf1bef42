#include "shell/browser/ZqActivityViewController.h"

#include "shell/browser/ZqActivityLayout.h"
#include "shell/browser/ZqActivityView.h"

#include "foundation/category/DeviceExt.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

ZqActivityViewController::ZqActivityViewController(UIViewController* presentingController,
                                                   const QList<ZqActivityPtr>& activities)
    : m_activities(activities)
    , m_presentingController(presentingController)
{
    view(); // the sheet is built at once; nothing shows until it is presented
}

ZqActivityViewController::~ZqActivityViewController() = default;

UIWindow* ZqActivityViewController::currentKeyWindow()
{
    UIApplication* application = UIApplication::sharedApplication();
    if (UIWindow* key = application->keyWindow())
        return key;
    const QList<UIWindow*> windows = application->windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

int ZqActivityViewController::height() const
{
    // The count is the opener's, before unavailable actions are left out.
    return zq_activity_layout::sheetHeight(int(m_activities.size()), false, zq_isDeviceMoreThanIphone4S());
}

void ZqActivityViewController::loadView()
{
    QRectF bounds = UIScreen::mainScreen()->bounds();
    if (UIWindow* window = currentKeyWindow(); window && window->rootViewController())
        bounds = window->rootViewController()->view()->bounds();
    auto* root = new UIView(bounds);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);

    m_backgroundView = new UIView(root->bounds());
    m_backgroundView->setBackgroundColor(Qt::black);
    m_backgroundView->setAlpha(0);
    m_backgroundView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    root->addSubview(m_backgroundView);

    m_activityView = new ZqActivityView(QRectF(0, UIScreen::mainScreen()->bounds().height(), root->bounds().width(), height()),
                                        m_activities, this);
    m_activityView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    root->addSubview(m_activityView);
    // The back key answers the sheet as its cancel button does.
    root->setBackKeyClose([this] { m_activityView->cancelButtonPressed(); });
}

void ZqActivityViewController::presentFromRootViewController()
{
    UIWindow* window = currentKeyWindow();
    UIViewController* top = window ? window->rootViewController() : nullptr;
    if (!top)
        return;
    while (top->presentedViewController())
        top = top->presentedViewController();
    presentFromViewController(top);
}

void ZqActivityViewController::presentFromViewController(UIViewController* controller)
{
    m_rootViewController = controller;
    controller->addChildViewController(this);
    controller->view()->addSubview(view());
    didMoveToParentViewController(controller);
}

qreal ZqActivityViewController::shownY(UIViewController* container) const
{
    return zq_activity_layout::shownY(false, int(m_activities.size()),
                                      dynamic_cast<UINavigationController*>(container) != nullptr,
                                      container->view()->frame().size(), height());
}

void ZqActivityViewController::didMoveToParentViewController(UIViewController* parent)
{
    UIViewController::didMoveToParentViewController(parent);
    if (!parent)
        return;
    m_backgroundView->setFrame(parent->view()->bounds());
    m_activityView->setNeedsLayout();
    m_activityView->layoutIfNeeded();
    const qreal y = shownY(parent);
    UIView::animate(kSlideSeconds, [this, y] {
        m_backgroundView->setAlpha(kDimmedAlpha);
        QRectF frame = m_activityView->frame();
        frame.moveTop(y);
        m_activityView->setFrame(frame);
    });
}

void ZqActivityViewController::dismissViewControllerAnimated(bool /*animated*/, std::function<void()> completion)
{
    const QPointer<ZqActivityViewController> sheet(this);
    view()->setBackKeyClose({}); // sliding out: the next key press is for the screen beneath
    UIView::animate(
        kSlideSeconds,
        [this] {
            m_backgroundView->setAlpha(0);
            QRectF frame = m_activityView->frame();
            frame.moveTop(UIScreen::mainScreen()->bounds().height());
            m_activityView->setFrame(frame);
        },
        [sheet, completion = std::move(completion)](bool) {
            if (sheet) {
                sheet->view()->removeFromSuperview();
                sheet->removeFromParentViewController();
            }
            if (completion)
                completion();
        });
}
