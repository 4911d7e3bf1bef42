#include "square/view/LifeSquareBannerCell.h"

#include "square/view/detail/BannerPageControl.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "ui_framework/image/ImageLoadOperation.h"

#include "ui_framework/category/UIView_Action.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kNameBandTop = 115;
constexpr qreal kNameBandHeight = 28;
constexpr qreal kDotsWidth = 80;
constexpr qreal kDotsTop = 10;
constexpr qreal kDotsHeight = 15;
const QColor kCurrentDotColor(244, 163, 32);
const QString kBannerPlaceholderImage = QStringLiteral("createCommunity_avatar_new.png");

bool isLocalBanner(const BannerInfo& banner)
{
    return banner.scopeType == BannerInfo::ScopeTypeWelcome || banner.scopeType == BannerInfo::ScopeTypeDataBundle;
}

// A local banner's picture (one of the application's): one made for the banner, as large as the
// page or larger, is drawn at no more than its own size, so it is held at the display's density
// (a quarter of the pixels where the display has one pixel a point); a smaller one, drawn
// enlarged, keeps all its pixels.
UIImage localBannerImage(const QString& name, const QSizeF& page)
{
    const UIImage atDensity = UIImage::imageNamedAtDisplayDensity(name);
    if (atDensity.size().width() >= page.width() && atDensity.size().height() >= page.height())
        return atDensity;
    return UIImage::imageNamed(name);
}

} // namespace

LifeSquareBannerCell::LifeSquareBannerCell(UITableViewCellStyle style, const QString& reuseIdentifier,
                                           qint64 numberOfBanner)
    : ZqBaseTableViewCell(style, reuseIdentifier), m_bannerCount(numberOfBanner)
{
}

LifeSquareBannerCell::~LifeSquareBannerCell()
{
    m_myTimer.stop();
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

void LifeSquareBannerCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    buildViews();
    auto& center = platform::NotificationCenter::defaultCenter();
    m_stopObserver = center.addObserver(kBannerStopNotification, [this](const platform::Notification&) { setBannerScrollStop(); });
    m_startObserver = center.addObserver(kBannerStartNotification, [this](const platform::Notification&) { setBannerScrollStart(); });
}

void LifeSquareBannerCell::buildViews()
{
    if (m_bannerCount == 1) {
        UIImageView* view = makeBannerView(0, frame().width());
        addSubview(view);
        return;
    }
    if (m_bannerCount >= 2)
        createScrollView();
}

void LifeSquareBannerCell::createScrollView()
{
    const qreal width = frame().width();
    setBannerScrollStart();
    m_scrollView = new UIScrollView(QRectF(0, 0, width, kBannerHeight));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setContentSize(QSizeF(width * qreal(m_bannerCount + 2), kBannerHeight));
    m_scrollView->setDelegate(this);
    m_scrollView->setContentOffset(QPointF(width, 0), false);
    for (int index = 0; index < m_bannerCount + 2; ++index)
        m_scrollView->addSubview(makeBannerView(index, width));
    addSubview(m_scrollView);

    // 80 points hold five dots: for more the control widens, so the outer dots are not cut.
    const qreal dotsWidth = std::max(kDotsWidth, BannerPageControl::sizeForNumberOfPages(int(m_bannerCount)).width());
    m_specialPageControl = new BannerPageControl(QRectF((width - dotsWidth) / 2, kDotsTop, dotsWidth, kDotsHeight));
    m_specialPageControl->setNumberOfPages(int(m_bannerCount));
    m_specialPageControl->setCurrentPageIndicatorTintColor(kCurrentDotColor);
    m_specialPageControl->setPageIndicatorTintColor(Qt::lightGray);
    m_specialPageControl->setValueChangedAction([this] { pageTurn(); });
    addSubview(m_specialPageControl);
}

UIImageView* LifeSquareBannerCell::makeBannerView(int index, qreal width)
{
    auto* view = new UIImageView(QRectF(index * width, 0, width, kBannerHeight));
    view->setTag(index);
    view->setUserInteractionEnabled(true);
    view->setContentMode(UIViewContentMode::ScaleAspectFill);
    view->setClipsToBounds(true);
    setTapActionWithBlock(view, [this, index] { bannerClickHandle(index); });

    auto* name = new UILabel(QRectF(0, kNameBandTop, width, kNameBandHeight));
    name->setBackgroundColor(Qt::black);
    name->setAlpha(0.5);
    name->setFont(UIFont::systemFontOfSize(12));
    name->setTextColor(Qt::white);
    name->setTextAlignment(NSTextAlignment::Center);
    view->addSubview(name);

    m_imageArray << view;
    m_titleArray << name;
    m_loads << nullptr;
    return view;
}

void LifeSquareBannerCell::removeViews()
{
    setBannerScrollStop();
    for (auto& load : m_loads) {
        if (load)
            load->cancel();
    }
    m_loads.clear();
    if (m_scrollView) {
        m_scrollView->setDelegate(nullptr);
        delete m_scrollView; // takes the picture views on it
        m_scrollView = nullptr;
    } else {
        qDeleteAll(m_imageArray);
    }
    delete m_specialPageControl;
    m_specialPageControl = nullptr;
    m_imageArray.clear();
    m_titleArray.clear();
}

void LifeSquareBannerCell::setLifeSquareBannerInfo(const QList<std::shared_ptr<BannerInfo>>& banners)
{
    const qint64 count = banners.size();
    const qsizetype fittingViews = count >= 2 ? count + 2 : count;
    if (m_imageArray.size() != fittingViews || m_bannerCount != count) {
        removeViews();
        m_bannerCount = count;
        buildViews();
    }
    clearSubViewsContents();
    const qsizetype views = m_imageArray.size();
    for (qsizetype index = 0; index < views; ++index) {
        const auto& banner = banners.at(views >= 4 ? index % (views - 2) : 0);
        if (!banner)
            continue;
        UIImageView* view = m_imageArray.at(index);
        if (isLocalBanner(*banner))
            view->setImage(localBannerImage(banner->avatar, view->frame().size()));
        else
            square_images::setImageWithURL(view, banner->avatar, UIImage::imageNamed(kBannerPlaceholderImage), m_loads[index]);
        m_titleArray.at(index)->setText(banner->name);
    }
}

void LifeSquareBannerCell::clearSubViewsContents()
{
    for (qsizetype index = 0; index < m_imageArray.size(); ++index) {
        square_images::clearImage(m_imageArray.at(index), m_loads[index]);
        m_titleArray.at(index)->setText(QString());
    }
}

void LifeSquareBannerCell::setBannerScrollStop()
{
    m_myTimer.stop();
}

void LifeSquareBannerCell::setBannerScrollStart()
{
    m_myTimer.stop();
    m_myTimer.start(platform::DispatchQueue::main(), kPagingInterval, true, [this] { scrollToNextPage(); });
}

void LifeSquareBannerCell::bannerClickHandle(int tag)
{
    const qint64 index = m_bannerCount >= 2 ? tag % m_bannerCount : 0;
    if (m_bannerDelegate)
        m_bannerDelegate->onLifeSquareBannerClick(index);
}

void LifeSquareBannerCell::pageTurn()
{
    if (!m_scrollView || !m_specialPageControl)
        return;
    const qreal width = m_scrollView->frame().width();
    m_scrollView->setContentOffset(QPointF((m_specialPageControl->currentPage() + 1) * width, 0), false);
}

void LifeSquareBannerCell::scrollToNextPage()
{
    if (!m_scrollView || !m_specialPageControl || m_scrollView->isTracking())
        return;
    // A strip nobody sees (its page paged away for the subscriptions, its tab left, the list
    // scrolled past it) stays on its page: its slide would draw frames for no one. It turns
    // again at the first tick that finds it shown.
    if (!m_scrollView->isSeenOnWindow())
        return;
    const qreal width = m_scrollView->frame().width();
    m_scrollView->scrollRectToVisible(
        QRectF((m_specialPageControl->currentPage() + 2) * width, 0, width, m_scrollView->frame().height()), true);
}

void LifeSquareBannerCell::scrollViewDidScroll(UIScrollView* scrollView)
{
    const qreal x = scrollView->contentOffset().x();
    const qreal width = scrollView->frame().width();
    if (x <= 0)
        scrollView->setContentOffset(QPointF(qreal(m_bannerCount) * width, 0), false);
    else if (x >= qreal(m_bannerCount + 1) * width)
        scrollView->setContentOffset(QPointF(width, 0), false);
    if (m_specialPageControl && width > 0) {
        const qreal offset = scrollView->contentOffset().x();
        m_specialPageControl->setCurrentPage(int(std::floor((offset - width / 2) / width)));
    }
}

void LifeSquareBannerCell::scrollViewWillBeginDragging(UIScrollView*)
{
    setBannerScrollStop();
}

void LifeSquareBannerCell::scrollViewDidEndDecelerating(UIScrollView*)
{
    if (!m_myTimer.isActive())
        setBannerScrollStart();
}
