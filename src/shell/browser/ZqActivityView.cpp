#include "shell/browser/ZqActivityView.h"

#include "shell/browser/ZqActivityLayout.h"
#include "shell/browser/ZqActivityPageControl.h"
#include "shell/browser/ZqActivityViewController.h"

#include "foundation/category/DeviceExt.h"
#include "platform/Bundle.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <cmath>

namespace {
constexpr qreal kScrollTop = 39;
constexpr qreal kScrollTopLandscape = 29;
constexpr qreal kScrollBottomSpace = 104;
constexpr qreal kPageControlFromBottom = 84;
constexpr qreal kCancelHeight = 47;
constexpr qreal kCellSize = 80;
constexpr qreal kIconSize = 59;
} // namespace

ZqActivityView::ZqActivityView(const QRectF& frame, const QList<ZqActivityPtr>& activities, ZqActivityViewController* sheet)
    : UIView(frame)
    , m_activityViewController(sheet)
{
    setClipsToBounds(true);
    setActivities(activities);
    const bool tall = zq_isDeviceMoreThanIphone4S();
    const qreal width = frame.width();
    const qreal height = frame.height();

    m_backgroundImageView = new UIImageView(QRectF(0, 0, width, tall ? 517 : 417));
    m_backgroundImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_backgroundImageView->setImage(UIImage::imageNamed(QStringLiteral("Action_Sheet_Background.png"))
                                        .resizableImageWithCapInsets(UIEdgeInsets{13, 13, 0, 0}));
    addSubview(m_backgroundImageView);

    m_scrollView = new UIScrollView(QRectF(0, kScrollTop, width, height - kScrollBottomSpace));
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_scrollView->setDelegate(this);
    addSubview(m_scrollView);
    for (int index = 0; index < m_activities.size(); ++index) {
        const QPointF origin = zq_activity_layout::cellOrigin(index, false, tall, width);
        m_cells << viewForActivity(*m_activities[index], index, origin.x(), origin.y());
        m_scrollView->addSubview(m_cells.last());
    }

    m_pageControl = new ZqActivityPageControl(QRectF(0, height - kPageControlFromBottom, width, 10));
    m_pageControl->setValueChangedAction([this] { pageControlValueChanged(); });
    addSubview(m_pageControl);
    updatePaging(false);

    m_cancelButton = new UIButton(UIButtonType::Custom, QRectF(22, 352, 276, kCancelHeight));
    m_cancelButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("Action_Sheet_Cancel.png"))
                                           .resizableImageWithCapInsets(UIEdgeInsets{40, 22, 10, 10}),
                                       UIControlStateFlag::Normal);
    m_cancelButton->setTitle(platform::localizedString(QStringLiteral("ZqActivityViewController.button.cancel")),
                             UIControlStateFlag::Normal);
    m_cancelButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_cancelButton->setTitleShadowColor(QColor(0, 0, 0, 102), UIControlStateFlag::Normal);
    m_cancelButton->titleLabel()->setShadowOffset(QSizeF(0, -1));
    m_cancelButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(19));
    m_cancelButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { cancelButtonPressed(); });
    addSubview(m_cancelButton);
}

ZqActivityView::~ZqActivityView()
{
    m_scrollView->setDelegate(nullptr);
}

void ZqActivityView::setActivities(const QList<ZqActivityPtr>& activities)
{
    m_activities.clear();
    for (const ZqActivityPtr& activity : activities) {
        if (activity && activity->isAvailableOnDevice())
            m_activities << activity;
    }
}

UIView* ZqActivityView::viewForActivity(const ZqActivity& activity, int index, qreal x, qreal y)
{
    auto* cell = new UIView(QRectF(x, y, kCellSize, kCellSize));
    auto* button = new UIButton(UIButtonType::Custom, QRectF(10, 0, kIconSize, kIconSize));
    button->setTag(index);
    button->setImage(activity.image(), UIControlStateFlag::Normal);
    button->setBackgroundImage(activity.backgroundImage(), UIControlStateFlag::Normal);
    button->setAccessibleName(activity.title());
    button->addAction(UIControlEvent::TouchUpInside, [this, index](UIControl*, UIEvent*) { buttonPressed(index); });
    cell->addSubview(button);

    auto* label = new UILabel(QRectF(0, kIconSize, kCellSize, 30));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(QColor::fromRgbF(0, 0, 0, 0.7f));
    label->setFont(UIFont::boldSystemFontOfSize(12));
    label->setNumberOfLines(0);
    label->setText(activity.title());
    label->sizeToFit();
    QRectF frame = label->frame();
    frame.moveLeft(std::round((kCellSize - frame.width()) / 2));
    label->setFrame(frame);
    cell->addSubview(label);
    return cell;
}

void ZqActivityView::buttonPressed(int tag)
{
    if (tag < 0 || tag >= m_activities.size())
        return;
    const ZqActivityPtr activity = m_activities[tag];
    auto* sheet = static_cast<ZqActivityViewController*>(m_activityViewController.data());
    activity->setActivityViewController(sheet);
    if (activity->actionBlock())
        activity->actionBlock()(activity.get(), sheet);
}

void ZqActivityView::cancelButtonPressed()
{
    if (auto* sheet = static_cast<ZqActivityViewController*>(m_activityViewController.data()))
        sheet->dismissViewControllerAnimated(true, {});
}

void ZqActivityView::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView->bounds().width() > 0)
        m_pageControl->setCurrentPage(int(scrollView->contentOffset().x() / scrollView->bounds().width()));
}

void ZqActivityView::pageControlValueChanged()
{
    const int pages = m_pageControl->numberOfPages();
    if (pages <= 0)
        return;
    const qreal pageWidth = m_scrollView->contentSize().width() / pages;
    m_scrollView->scrollRectToVisible(QRectF(pageWidth * m_pageControl->currentPage(), 0, pageWidth,
                                             m_scrollView->bounds().height()), true);
}

bool ZqActivityView::isLandscape() const
{
    // The desktop window keeps the phone upright; the landscape rules serve a rotating device.
    return false;
}

void ZqActivityView::placeCells(bool landscape)
{
    const bool tall = zq_isDeviceMoreThanIphone4S();
    for (int index = 0; index < m_cells.size(); ++index) {
        QRectF frame = m_cells[index]->frame();
        frame.moveTopLeft(zq_activity_layout::cellOrigin(index, landscape, tall, bounds().width()));
        m_cells[index]->setFrame(frame);
    }
}

void ZqActivityView::updatePaging(bool landscape)
{
    const int pages = zq_activity_layout::pageCount(int(m_activities.size()), landscape, zq_isDeviceMoreThanIphone4S());
    m_scrollView->setContentSize(QSizeF(pages * bounds().width(), m_scrollView->bounds().height()));
    m_scrollView->setPagingEnabled(true);
    QRectF dots = m_pageControl->frame();
    dots.moveTop(bounds().height() - kPageControlFromBottom);
    dots.setWidth(bounds().width());
    m_pageControl->setFrame(dots);
    m_pageControl->setNumberOfPages(pages);
    m_pageControl->setHidden(pages <= 1);
    m_scrollView->setScrollEnabled(pages > 1);
}

void ZqActivityView::layoutSubviews()
{
    const bool landscape = isLandscape();
    QRectF scroll = m_scrollView->frame();
    scroll.moveTop(landscape ? kScrollTopLandscape : kScrollTop);
    m_scrollView->setFrame(scroll);
    QRectF cancel = m_cancelButton->frame();
    cancel.setWidth(landscape ? 236 : 276);
    cancel.moveLeft((bounds().width() - cancel.width()) / 2);
    cancel.moveTop(bounds().height() - kCancelHeight - (landscape ? 18 : 16));
    m_cancelButton->setFrame(cancel);
    placeCells(landscape);
    updatePaging(landscape);
    if (m_pageControl->numberOfPages() > 0)
        pageControlValueChanged();
}
