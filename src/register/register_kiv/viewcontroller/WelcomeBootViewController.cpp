#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "shell/browser/ZqActivityPageControl.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <cmath>

WelcomeBootViewController::~WelcomeBootViewController()
{
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

QStringList WelcomeBootViewController::pictureNamesForScreenHeight(double height)
{
    if (height == 568)
        return {QStringLiteral("welcome_front-568h@2x.jpg"), QStringLiteral("welcome_now-568h@2x.jpg"),
                QStringLiteral("verify_identify-568h@2x.jpg")};
    return {QStringLiteral("welcome_front@2x.jpg"), QStringLiteral("welcome_now@2x.jpg"),
            QStringLiteral("verify_identify@2x.jpg")};
}

void WelcomeBootViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const QRectF bounds = view()->bounds();
    const double width = bounds.width();
    m_scrollView = new UIScrollView(bounds);
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setScrollsToTop(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    view()->addSubview(m_scrollView);

    m_pictureNames = pictureNamesForScreenHeight(gScreenHeight);
    for (int page = 0; page < 3; ++page) {
        // The third page shows the last picture behind nothing of its own.
        auto* picture = new UIImageView(QRectF(page * width, 0, width, bounds.height()));
        picture->setBackgroundColor(page < 2 ? QColor(Qt::red) : QColor(Qt::transparent));
        picture->setContentMode(UIViewContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        m_scrollView->addSubview(picture);
        m_pictureViews << picture;
    }
    m_scrollView->setContentSize(QSizeF(3 * width, bounds.height()));
    showPicturesInView();

    m_pageControl = new ZqActivityPageControl(QRectF(0, bounds.height() - 30, width, 20));
    m_pageControl->setBackgroundColor(Qt::transparent);
    m_pageControl->setUserInteractionEnabled(false);
    m_pageControl->setNumberOfPages(2);
    view()->addSubview(m_pageControl);

    UIApplication* application = UIApplication::sharedApplication();
    if (!application->isStatusBarHidden())
        application->setStatusBarHidden(true);
}

void WelcomeBootViewController::showPicturesInView()
{
    const QRectF shown = m_scrollView->bounds();
    for (qsizetype page = 0; page < m_pictureViews.size(); ++page) {
        UIImageView* picture = m_pictureViews.at(page);
        if (picture->image().isNull() && picture->frame().intersects(shown))
            picture->setImage(UIImage::imageNamedAtDisplayDensity(m_pictureNames.at(page)));
    }
}

void WelcomeBootViewController::scrollViewDidScroll(UIScrollView*)
{
    showPicturesInView();
}

void WelcomeBootViewController::scrollViewDidEndDecelerating(UIScrollView*)
{
    cameToRest();
}

void WelcomeBootViewController::scrollViewDidEndDragging(UIScrollView*, bool willDecelerate)
{
    if (!willDecelerate)
        cameToRest();
}

void WelcomeBootViewController::cameToRest()
{
    const double width = m_scrollView->bounds().width();
    const int page = static_cast<int>(std::floor((width / 2 + m_scrollView->contentOffset().x()) / width));
    m_pageControl->setCurrentPage(std::min(page, 1));
    if (page != 2)
        return;
    UIApplication* application = UIApplication::sharedApplication();
    if (application->isStatusBarHidden())
        application->setStatusBarHidden(false);
    if (m_goVerify)
        m_goVerify(this);
}
