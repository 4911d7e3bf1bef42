#include "square/controller/MyMessageBoxViewController.h"

#include "square/controller/MyMessageBoxChildViewController.h"
#include "square/controller/decorator/MessageBoxDecorators.h"
#include "square/controller/handler/MyMessageBoxCellHandlers.h"
#include "square/controller/handler/MyMessageBoxEmptyCellHandler.h"
#include "square/service/MessageBoxService.h"


#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kBoxScreenThumbHeight = 2.5;
const QPointF kBoxScreenPraiseBadgeShift(30, -10);
const QPointF kBoxScreenBadgeShift(35, -10);

struct MessageBoxPageLook {
    QString title;
    QString emptyTip;
};

const MessageBoxPageLook& messageBoxPageLook(qint64 index)
{
    static const MessageBoxPageLook looks[MyMessageBoxViewController::kPageCount] = {
        {QStringLiteral("赞"), QStringLiteral("啊哦, 还没有人赞过你... ...\n快去跟好基友互动攒人气吧!")},
        {QStringLiteral("回复"), QStringLiteral("天啊,竟然没人回复过! \n还不快去别人帖子上来一发!")},
        {QStringLiteral("@我"), QStringLiteral("一定是打开方式不对!都没人@我!\n赶紧去别人地盘撒野!")},
    };
    return looks[index];
}

bool isMessageBoxPageIndex(qint64 index)
{
    return index >= 0 && index < MyMessageBoxViewController::kPageCount;
}

} // namespace

MyMessageBoxViewController::MyMessageBoxViewController(std::shared_ptr<MessageBoxService> service)
    : m_messageBoxservice(std::move(service))
{
}

MyMessageBoxViewController::~MyMessageBoxViewController()
{
    if (m_contentScrollView)
        m_contentScrollView->setDelegate(nullptr);
    if (m_segmentControl)
        m_segmentControl->setDelegate(nullptr);
}

void MyMessageBoxViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(QStringLiteral("我的消息"));
}

void MyMessageBoxViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    createSegmentControl();
    createContentScrollView();
    addBadgeView();
    refreshUnreadCount();
    m_unreadObserver = platform::NotificationCenter::defaultCenter().addObserver(
        MessageBoxService::kAllUnreadMessageBoxNumUpdatedNotification,
        [this](const platform::Notification&) { handleNotification(); });
}

void MyMessageBoxViewController::createSegmentControl()
{
    const qreal width = view()->bounds().width();
    m_segmentControl = new CustomSegmentControl(QRectF(0, gNavigationHeaderHeight, width, kSegmentHeight), kPageCount);
    m_segmentControl->setDelegate(this);
    m_segmentControl->setTitleArray({messageBoxPageLook(0).title, messageBoxPageLook(1).title, messageBoxPageLook(2).title});
    m_segmentControl->setNormalTitleColor(QColor(196, 195, 199));
    m_segmentControl->setSelectTitleColor(QColor(255, 160, 31));
    m_segmentControl->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("square_segment_bg.png")));
    m_thumbImageView = new UIImageView(QRectF(0, kSegmentHeight - kBoxScreenThumbHeight, width / kPageCount, kBoxScreenThumbHeight));
    m_thumbImageView->setImage(UIImage::imageNamed(QStringLiteral("square_section_thumb.png")));
    m_thumbImageView->setUserInteractionEnabled(true);
    m_segmentControl->addSubview(m_thumbImageView);
    view()->addSubview(m_segmentControl);
}

void MyMessageBoxViewController::createContentScrollView()
{
    const QRectF bounds = view()->bounds();
    const qreal top = m_segmentControl->frame().bottom();
    m_contentScrollView = new UIScrollView(QRectF(0, top, bounds.width(), bounds.height() - top));
    m_contentScrollView->setBackgroundColor(Qt::transparent);
    m_contentScrollView->setDelegate(this);
    m_contentScrollView->setShowsVerticalScrollIndicator(true);
    m_contentScrollView->setShowsHorizontalScrollIndicator(false);
    m_contentScrollView->setContentSize(QSizeF(bounds.width() * kPageCount, m_contentScrollView->frame().height()));
    m_contentScrollView->setPagingEnabled(true);
    m_contentScrollView->setBounces(false);
    view()->addSubview(m_contentScrollView);
}

void MyMessageBoxViewController::addBadgeView()
{
    QFont font = UIFont::systemFontOfSize(14);
    for (qint64 index = 0; index < kPageCount; ++index) {
        auto* badge = new BadgeView(m_segmentControl->segmentArray().at(index), BadgeViewAlignment::Center);
        badge->setBadgePositionAdjustment(index == kPraisePage ? kBoxScreenPraiseBadgeShift : kBoxScreenBadgeShift);
        badge->setBadgeTextFont(font);
        badge->setHidden(true);
        m_badgeViews[index] = badge;
    }
}

QString MyMessageBoxViewController::getBadgeTextWithNum(qint64 count)
{
    if (count <= 0)
        return QString();
    if (count > 99)
        return QStringLiteral("99+");
    return platform::format("%zd", count);
}

quint64 MyMessageBoxViewController::unreadCountOfPage(qint64 index) const
{
    switch (index) {
    case kPraisePage:
        return m_messageBoxservice->getUnreadPraiseNum();
    case kReplyPage:
        return m_messageBoxservice->getUnreadCommentAndReplyNum();
    case kAtPage:
        return m_messageBoxservice->getUnreadMentionNum();
    default:
        return 0;
    }
}

BadgeView* MyMessageBoxViewController::badgeViewAtIndex(qint64 index) const
{
    return isMessageBoxPageIndex(index) ? m_badgeViews[index] : nullptr;
}

void MyMessageBoxViewController::setBadges()
{
    for (qint64 index = 0; index < kPageCount; ++index) {
        // Every count above 99 reads "99+"; an empty text would still draw an empty pill.
        const QString text = getBadgeTextWithNum(qint64(std::min<quint64>(unreadCountOfPage(index), 100)));
        m_badgeViews[index]->setBadgeText(text);
        m_badgeViews[index]->setHidden(text.isEmpty());
    }
}

void MyMessageBoxViewController::refreshUnreadCount()
{
    setBadges();
    qint64 first = kPraisePage;
    if (unreadCountOfPage(kPraisePage) == 0 && unreadCountOfPage(kReplyPage) > 0)
        first = kReplyPage;
    else if (unreadCountOfPage(kPraisePage) == 0 && unreadCountOfPage(kAtPage) > 0)
        first = kAtPage;
    m_segmentControl->setSelectIndex(first);
    changeToIndex(first);
}

void MyMessageBoxViewController::handleNotification()
{
    setBadges();
}

void MyMessageBoxViewController::changeToIndex(qint64 index)
{
    m_contentScrollView->setContentOffset(QPointF(index * m_contentScrollView->frame().width(), 0), true);
    showViewAtIndex(index);
}

void MyMessageBoxViewController::doubleClickIndex(qint64 index)
{
    if (MyMessageBoxChildViewController* page = existingPageAtIndex(index))
        page->refreshTableView();
}

void MyMessageBoxViewController::showViewAtIndex(qint64 index)
{
    if (!pageAtIndex(index))
        return;
    if (unreadCountOfPage(index) == 0) {
        m_badgeViews[index]->setBadgeText(QString());
        m_badgeViews[index]->setHidden(true);
    }
}

MyMessageBoxChildViewController* MyMessageBoxViewController::existingPageAtIndex(qint64 index) const
{
    return isMessageBoxPageIndex(index) ? m_pages[index] : nullptr;
}

MyMessageBoxChildViewController* MyMessageBoxViewController::pageAtIndex(qint64 index)
{
    if (!isMessageBoxPageIndex(index))
        return nullptr;
    if (!m_pages[index])
        m_pages[index] = createPage(index);
    return m_pages[index];
}

MyMessageBoxChildViewController* MyMessageBoxViewController::createPage(qint64 index)
{
    auto* page = ZqBaseViewController::create<MyMessageBoxChildViewController>();
    addChildViewController(page);

    std::unique_ptr<ZqBaseCellHandler> rows;
    std::unique_ptr<MessageBoxDecorator> decorator;
    switch (index) {
    case kPraisePage:
        rows = std::make_unique<MyMessageBoxPraiseCellHandler>(page, nullptr);
        decorator = std::make_unique<PraiseMessageBoxDecorator>(page, nullptr);
        break;
    case kReplyPage:
        rows = std::make_unique<MyMessageBoxReplyCellHandler>(page, nullptr);
        decorator = std::make_unique<ReplyMessageBoxDecorator>(page, nullptr);
        break;
    default:
        rows = std::make_unique<MyMessageBoxAtCellHandler>(page, nullptr);
        decorator = std::make_unique<AtMessageBoxDecorator>(page, nullptr);
        break;
    }
    auto empty = std::make_unique<MyMessageBoxEmptyCellHandler>(page, std::move(rows));
    empty->setTipString(messageBoxPageLook(index).emptyTip);
    page->setCellHandler(std::move(empty));
    decorator->setService(m_messageBoxservice);
    page->setDecoratorController(std::move(decorator));

    const QSizeF size = m_contentScrollView->frame().size();
    page->view()->setFrame(QRectF(QPointF(index * size.width(), 0), size));
    m_contentScrollView->addSubview(page->view());
    page->didMoveToParentViewController(this);
    return page;
}

void MyMessageBoxViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView != m_contentScrollView || !m_thumbImageView)
        return;
    const qreal contentWidth = scrollView->contentSize().width();
    QRectF thumb = m_thumbImageView->frame();
    thumb.moveLeft(contentWidth > 0 ? scrollView->contentOffset().x() / contentWidth * m_segmentControl->frame().width() : 0);
    m_thumbImageView->setFrame(thumb);
    if (scrollView->isDragging() && scrollView->frame().width() > 0)
        m_segmentControl->setSelectIndex(qint64(std::lround(scrollView->contentOffset().x() / scrollView->frame().width())));
}

void MyMessageBoxViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView != m_contentScrollView || scrollView->frame().width() <= 0)
        return;
    showViewAtIndex(qint64(scrollView->contentOffset().x() / scrollView->frame().width()));
}
