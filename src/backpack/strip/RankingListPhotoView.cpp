#include "backpack/strip/RankingListPhotoView.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <cmath>

namespace {

constexpr qreal kPhotoSize = 60;

// The title key of each page, copies included.
QString titleKey(int page)
{
    switch (page) {
    case 1:
    case 4:
        return QStringLiteral("RankingListPhotoView_msg_woman_rankingList");
    case 2:
        return QStringLiteral("RankingListPhotoView_msg_man_rankingList");
    default:
        return QStringLiteral("RankingListPhotoView_msg_secret_rankingList");
    }
}

} // namespace

RankingListPhotoView::RankingListPhotoView(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(QColor(228, 228, 228));
    const qreal width = frame.width();
    const qreal height = frame.height();
    m_scrollView = new UIScrollView(QRectF(0, 0, width, height));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    m_scrollView->setContentSize(QSizeF(kPageCount * width, height));
    m_scrollView->scrollRectToVisible(QRectF(width, 0, width, height), false);
    for (int page = 0; page < kPageCount; ++page)
        buildPage(page);
    addSubview(m_scrollView);

    m_specialPageConrol = new RankingListPageControl(QRectF((width - 80) / 2, 85, 80, 15));
    m_specialPageConrol->setNumberOfPages(3);
    m_specialPageConrol->setDefersCurrentPageDisplay(true);
    m_specialPageConrol->setCurrentPageIndicatorTintColor(QColor(110, 185, 130));
    m_specialPageConrol->setPageIndicatorTintColor(Qt::lightGray);
    m_specialPageConrol->setWrapAround(true);
    m_specialPageConrol->setBackgroundColor(Qt::transparent);
    m_specialPageConrol->addAction(UIControlEvent::ValueChanged, [this](UIControl*, UIEvent*) { pageTurn(); });
    addSubview(m_specialPageConrol);
    startTimer();
}

RankingListPhotoView::~RankingListPhotoView()
{
    removeOtherObject();
}

void RankingListPhotoView::buildPage(int page)
{
    const qreal width = bounds().width();
    const qreal gap = (width - kPhotosPerPage * kPhotoSize) / 5;
    const qreal left = page * width;
    auto* title = new UILabel(QRectF(gap + left, 5, 100, 20));
    title->setFont(UIFont::systemFontOfSize(12));
    title->setTextColor(QColor(93, 93, 93));
    title->setBackgroundColor(Qt::transparent);
    title->setText(platform::Bundle::mainBundle().localizedString(titleKey(page)));
    m_scrollView->addSubview(title);
    for (int j = 0; j < kPhotosPerPage; ++j) {
        auto* photo = new UIImageView(QRectF((gap + kPhotoSize) * j + gap + left, 25, kPhotoSize, kPhotoSize));
        photo->setImage(UIImage::imageNamed(QStringLiteral("ptotowall_grid_default.png")));
        photo->layer()->setCornerRadius(2);
        photo->layer()->setBorderWidth(0.3);
        photo->layer()->setBorderColor(Qt::black);
        m_scrollView->addSubview(photo);
        m_imgArray.append(photo);
    }
    auto* button = new UIButton(UIButtonType::Custom, QRectF(left, 0, m_scrollView->bounds().width(), m_scrollView->bounds().height()));
    button->setTag(kButtonTagBase + page);
    button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { buttonHandle(button); });
    m_scrollView->addSubview(button);
}

void RankingListPhotoView::startTimer()
{
    if (m_myTimer)
        return;
    m_myTimer = std::make_unique<platform::Timer>();
    const QPointer<RankingListPhotoView> self(this);
    m_myTimer->start(platform::DispatchQueue::main(), kTurnInterval, true, [self] {
        if (self)
            self->scrollToNextPage();
    });
}

void RankingListPhotoView::stopTimer()
{
    if (m_myTimer)
        m_myTimer->stop();
    m_myTimer.reset();
}

void RankingListPhotoView::buttonHandle(UIButton* button)
{
    if (m_photoDelegate)
        m_photoDelegate->rankingListBtnHandle(button);
}

void RankingListPhotoView::pageTurn()
{
    if (!m_scrollView || !m_specialPageConrol)
        return;
    m_scrollView->setContentOffset(QPointF((m_specialPageConrol->currentPage() + 1) * m_scrollView->bounds().width(), 0));
}

void RankingListPhotoView::scrollToNextPage()
{
    if (!m_scrollView || !m_specialPageConrol)
        return;
    const QSizeF size = m_scrollView->bounds().size();
    m_scrollView->scrollRectToVisible(QRectF((m_specialPageConrol->currentPage() + 2) * size.width(), 0, size.width(), size.height()),
                                      true);
}

void RankingListPhotoView::scrollViewDidScroll(UIScrollView* scrollView)
{
    const qreal width = scrollView->bounds().width();
    if (width <= 0)
        return;
    const qreal x = scrollView->contentOffset().x();
    // Pages 0 and 4 are copies: on reaching one, the real page takes its place. The jump keeps
    // a running deceleration or animation going (its end restarts the turning), so it must not
    // stop the scroll view's motion, which is running this very call.
    if (x <= 0)
        scrollView->setContentOffset(QPointF(3 * width, 0));
    else if (x >= 4 * width)
        scrollView->setContentOffset(QPointF(width, 0));
    if (m_specialPageConrol) {
        m_specialPageConrol->setCurrentPage(int(std::floor((scrollView->contentOffset().x() - width / 2) / width)));
        m_specialPageConrol->updateCurrentPageDisplay();
    }
}

void RankingListPhotoView::scrollViewWillBeginDragging(UIScrollView*)
{
    stopTimer();
}

void RankingListPhotoView::scrollViewDidEndDecelerating(UIScrollView*)
{
    startTimer();
}

void RankingListPhotoView::removeOtherObject()
{
    m_photoDelegate = nullptr;
    stopTimer();
    if (m_scrollView) {
        m_scrollView->setDelegate(nullptr);
        m_scrollView->removeFromSuperview();
        m_scrollView->deleteLater();
        m_scrollView = nullptr;
    }
    if (m_specialPageConrol) {
        m_specialPageConrol->removeFromSuperview();
        m_specialPageConrol->deleteLater();
        m_specialPageConrol = nullptr;
    }
    m_imgArray.clear();
}
