#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "shell/browser/ZqActivityPageControl.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <algorithm>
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
    m_scrollView->addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer* tap) {
        if (tap->state() == UIGestureRecognizerState::Recognized)
            showPage(currentPage() + 1);
    }));

    // Over the last picture, above the page dots: white on a dark band, whatever the picture.
    m_goOnLabel = new UILabel(QRectF(width + 40, bounds.height() - 76, width - 80, 30));
    m_goOnLabel->setText(kGoOnText);
    m_goOnLabel->setTextAlignment(NSTextAlignment::Center);
    m_goOnLabel->setFont(UIFont::systemFontOfSize(15));
    m_goOnLabel->setTextColor(Qt::white);
    m_goOnLabel->setBackgroundColor(QColor(0, 0, 0, 150));
    m_goOnLabel->layer()->setCornerRadius(15);
    m_goOnLabel->setClipsToBounds(true);
    m_scrollView->addSubview(m_goOnLabel);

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

int WelcomeBootViewController::currentPage() const
{
    const double width = m_scrollView->bounds().width();
    return static_cast<int>(std::floor((width / 2 + m_scrollView->contentOffset().x()) / width));
}

void WelcomeBootViewController::showPage(int page)
{
    const int shown = std::clamp(page, 0, 2);
    m_scrollView->setContentOffset(QPointF(shown * m_scrollView->bounds().width(), 0));
    cameToRest();
}

bool WelcomeBootViewController::keyPressed(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        showPage(currentPage() + 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        showPage(currentPage() - 1);
        return true;
    default:
        return false;
    }
}

void WelcomeBootViewController::cameToRest()
{
    const int page = currentPage();
    m_pageControl->setCurrentPage(std::min(page, 1));
    if (page != 2 || m_ended)
        return;
    m_ended = true;
    UIApplication* application = UIApplication::sharedApplication();
    if (application->isStatusBarHidden())
        application->setStatusBarHidden(false);
    if (m_goVerify)
        m_goVerify(this);
}
