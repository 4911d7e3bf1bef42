#include "news/view/TopNewsBanner.h"

#include "square/view/detail/BannerPageControl.h"

#include "ui_framework/image/ImageLoadOperation.h"
#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QPointer>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QColor kBackgroundColor(31, 31, 31);
const QSizeF kPlaceholderSize(163, 34);

} // namespace

TopNewsBanner::TopNewsBanner(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(kBackgroundColor);
    const QRectF bounds(QPointF(0, 0), frame.size());
    auto* placeholder = new UIImageView(QRectF(QPointF(bounds.center().x() - kPlaceholderSize.width() / 2,
                                                       bounds.center().y() - kPlaceholderSize.height() / 2),
                                               kPlaceholderSize));
    placeholder->setImage(UIImage::imageNamed(u"news_banner_default.png"_s));
    addSubview(placeholder);

    m_scrollView = new UIScrollView(bounds);
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollsToTop(false);
    m_scrollView->setDelegate(this);
    addSubview(m_scrollView);

    m_pageControl = new BannerPageControl(QRectF(0, bounds.height() - kPageControlHeight, bounds.width(), kPageControlHeight));
    m_pageControl->setBackgroundColor(Qt::transparent);
    m_pageControl->setUserInteractionEnabled(false);
    addSubview(m_pageControl);

    QPointer<TopNewsBanner> guard(this);
    auto* tap = new UITapGestureRecognizer([guard](UIGestureRecognizer*) {
        if (guard)
            guard->handleTap();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    addGestureRecognizer(tap);
}

TopNewsBanner::~TopNewsBanner()
{
    m_scrollView->setDelegate(nullptr);
    for (const auto& load : m_loads)
        load->cancel();
}

void TopNewsBanner::setDataArray(const QList<QVariant>& pictures)
{
    m_dataArray = pictures;
    if (pictures.size() > 1) {
        m_dataArray.prepend(pictures.last());
        m_dataArray.append(pictures.first());
    }
    rebuild();
}

void TopNewsBanner::setPageControlTop(qreal top)
{
    QRectF frame = m_pageControl->frame();
    frame.moveTop(top);
    m_pageControl->setFrame(frame);
}

void TopNewsBanner::rebuild()
{
    for (const auto& load : std::exchange(m_loads, {}))
        load->cancel();
    const QSizeF size = bounds().size();
    bool refused = false;
    for (qsizetype i = 0; i < m_dataArray.size(); ++i) {
        if (i == m_imageViews.size()) {
            auto* view = new UIImageView(QRectF(QPointF(i * size.width(), 0), size));
            m_scrollView->addSubview(view);
            m_imageViews << view;
        }
        UIImageView* view = m_imageViews[i];
        view->setImage(UIImage());
        const QVariant& picture = m_dataArray[i];
        if (picture.typeId() == QMetaType::QString) {
            QPointer<UIImageView> guard(view);
            m_loads << ImageLoader::sharedManager().loadImageWithURL(
                QUrl(picture.toString()), {}, {},
                [guard](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
                    if (guard && !image.isNull())
                        guard->setImage(image);
                });
        } else if (picture.metaType() == QMetaType::fromType<UIImage>()) {
            view->setImage(picture.value<UIImage>());
        } else {
            refused = true;
        }
    }
    while (m_imageViews.size() > m_dataArray.size())
        delete m_imageViews.takeLast();
    if (refused)
        (new UIAlertView(u"提示:"_s, u"传入数据格式错误!"_s, nullptr, u"确定"_s))->show();

    m_scrollView->setContentSize(QSizeF(m_dataArray.size() * size.width(), size.height()));
    if (m_dataArray.size() >= 2) {
        m_scrollView->setContentOffset(QPointF(size.width(), 0), false);
        m_pageControl->setNumberOfPages(int(m_dataArray.size() - 2));
    } else {
        m_pageControl->setNumberOfPages(1);
    }
}

void TopNewsBanner::scrollViewDidScroll(UIScrollView* scrollView)
{
    const qreal width = bounds().width();
    if (width <= 0)
        return;
    const qsizetype stored = m_dataArray.size();
    if (stored > 2) {
        const qreal x = scrollView->contentOffset().x();
        if (x >= (stored - 1) * width)
            scrollView->setContentOffset(QPointF(width, 0), false);
        else if (x <= 0)
            scrollView->setContentOffset(QPointF((stored - 2) * width, 0), false);
    }
    const int page = int(std::floor((scrollView->contentOffset().x() + width / 2) / width));
    if (stored < 2) {
        m_pageControl->setCurrentPage(page);
        return;
    }
    const int pages = m_pageControl->numberOfPages();
    if (page > pages)
        m_pageControl->setCurrentPage(0);
    else if (page <= 0)
        m_pageControl->setCurrentPage(pages - 1);
    else
        m_pageControl->setCurrentPage(page - 1);
}

void TopNewsBanner::handleTap()
{
    if (m_clickBlock)
        m_clickBlock(m_pageControl->currentPage());
}
