#include "backpack/ranking/RankingListHomeViewController.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/gift/BackpackStrings.h"
#include "backpack/ranking/RankingListFiltrateController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/UIPanddingButton.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Clock.h"

#include <QCalendar>
#include <QLocale>

namespace {

QString formatted(const QDate& day, const QString& pattern)
{
    return QLocale::c().toString(day, pattern, QCalendar(QCalendar::System::Gregorian));
}

} // namespace

RankingListHomeViewController::~RankingListHomeViewController()
{
    if (m_mainScrollView)
        m_mainScrollView->setDelegate(nullptr);
    if (m_segmentControl)
        m_segmentControl->setDelegate(nullptr);
}

QString RankingListHomeViewController::weekText(const QDate& today)
{
    // Sunday is 1, Monday 2, ... Saturday 7.
    const int weekday = today.dayOfWeek(QCalendar(QCalendar::System::Gregorian)) % 7 + 1;
    const QDate first = today.addDays(-5 - weekday);
    const QDate last = today.addDays(1 - weekday);
    const QString from = formatted(first, QStringLiteral("周排行榜 yyyy年MM月dd日"));
    const QString to = formatted(last, first.year() == last.year() ? QStringLiteral("MM月dd日") : QStringLiteral("yyyy年MM月dd日"));
    return QStringLiteral("%1~%2").arg(from, to);
}

void RankingListHomeViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    auto* pattern = new UIImageView(view()->bounds());
    pattern->setImage(UIImage::imageNamed(QStringLiteral("common_bkg.png")).resizableImageWithCapInsets(UIEdgeInsets{}));
    pattern->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(pattern);
    view()->sendSubviewToBack(pattern);
    m_weekText = weekText(platform::Clock::shared().now().toLocalTime().date());
    createScrollView();
    createWeekTipView();
    drawTitleView();
    createHeadTabViewForUniversity();
    if (m_rankType == RankingListInterface::kRankTypeFlower)
        onShowFlowerWall();
    else if (m_rankType == RankingListInterface::kRankTypeSecretLove)
        onShowSecretWall();
}

void RankingListHomeViewController::createScrollView()
{
    const QRectF bounds = view()->bounds();
    const qreal top = gStatusBarOffset + 84;
    m_mainScrollView = new UIScrollView(QRectF(0, top, bounds.width(), bounds.height() - top));
    m_mainScrollView->setDelegate(this);
    m_mainScrollView->setContentSize(QSizeF(2 * bounds.width(), m_mainScrollView->bounds().height()));
    m_mainScrollView->setScrollEnabled(false);
    m_mainScrollView->setPagingEnabled(true);
    m_mainScrollView->setBounces(false);
    m_mainScrollView->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(m_mainScrollView);
}

void RankingListHomeViewController::createWeekTipView()
{
    const qreal width = view()->bounds().width();
    m_weekTipView = new UIView(QRectF(0, gStatusBarOffset + 49, width, kWeekBarHeight));
    m_weekTipView->setOpaque(false);
    m_weekTipView->setBackgroundColor(QColor(0, 0, 0, 128));
    view()->addSubview(m_weekTipView);
    m_weekTipLabel = new UILabel(QRectF(0, 0, width, kWeekBarHeight));
    m_weekTipLabel->setFont(UIFont::systemFontOfSize(13));
    m_weekTipLabel->setTextColor(Qt::white);
    m_weekTipLabel->setBackgroundColor(Qt::transparent);
    m_weekTipLabel->setText(m_weekText);
    const QSizeF fitted = m_weekTipLabel->sizeThatFits(QSizeF(width, kWeekBarHeight));
    m_weekTipLabel->setFrame(QRectF(QPointF((width - fitted.width()) / 2, (kWeekBarHeight - fitted.height()) / 2), fitted));
    m_weekTipView->addSubview(m_weekTipLabel);
}

void RankingListHomeViewController::drawTitleView()
{
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(appText(QStringLiteral("RankingListMainController_msg_titleName")));
    const qreal width = view()->bounds().width();
    auto* button = new UIPanddingButton(QRectF(width - 70, gStatusBarOffset - 3, 70, 50), UIEdgeInsets{10, 10, 10, 10});
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_normal.png")), UIControlStateFlag::Normal);
    button->setTitle(appText(QStringLiteral("RankingListHomeViewController_msg_noFilt_titleName")), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::fontWithName(QStringLiteral("Helvetica"), 15));
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { rightHeaderButtonClick(nullptr); });
    navigationHeader()->headerView()->addSubview(button);
    m_rightBtn = button;
}

void RankingListHomeViewController::createHeadTabViewForUniversity()
{
    const qreal width = view()->bounds().width();
    m_segmentControl = new CustomSegmentControl(QRectF(0, gNavigationHeaderHeight, width, kTabBarHeight), 2);
    m_segmentControl->setDelegate(this);
    view()->addSubview(m_segmentControl);
    m_segmentControl->setTitleArray({QStringLiteral("鲜花榜"), QStringLiteral("暗恋榜")});
    m_segmentControl->setNormalTitleColor(QColor(196, 195, 199));
    m_segmentControl->setSelectTitleColor(QColor(255, 160, 31));
    m_segmentControl->setSelectIndex(m_rankType);
    m_segmentControl->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("three_tab_bkg.png")));
    const QRectF bar = m_segmentControl->bounds();
    m_selectImageView = new UIImageView(QRectF((bar.width() / 2 - 6) / 2, bar.height() - 4, 6, 4));
    m_selectImageView->setImage(UIImage::imageNamed(QStringLiteral("chat_selected_lbl.png")));
    m_segmentControl->addSubview(m_selectImageView);
}

void RankingListHomeViewController::changeToIndex(qint64 index)
{
    if (index == 0)
        onShowFlowerWall();
    else if (index == 1)
        onShowSecretWall();
}

void RankingListHomeViewController::onShowFlowerWall()
{
    showTab(RankingListInterface::kRankTypeFlower);
}

void RankingListHomeViewController::onShowSecretWall()
{
    showTab(RankingListInterface::kRankTypeSecretLove);
}

void RankingListHomeViewController::showTab(std::int64_t tab)
{
    m_rankType = tab;
    const qreal half = view()->bounds().width() / 2;
    QRectF marker = m_selectImageView->frame();
    if (tab == 0 && marker.x() >= half)
        marker.moveLeft(marker.x() - half);
    else if (tab == 1 && marker.x() < half)
        marker.moveLeft(marker.x() + half);
    const QPointer<UIImageView> view(m_selectImageView);
    UIView::animate(0.3, 0, UIViewAnimationOption::CurveEaseInOut, [view, marker] {
        if (view)
            view->setFrame(marker);
    });
    changeScrollView();
}

void RankingListHomeViewController::changeScrollView()
{
    const qreal width = view()->bounds().width();
    m_mainScrollView->setContentOffset(QPointF(m_rankType == 1 ? width : 0, 0), true);
    if (m_rankType == 0 && !m_flowerViewController)
        rankingListInit(0);
    else if (m_rankType == 1 && !m_secretViewController)
        rankingListInit(1);
    alreadyFiltIcon();
}

void RankingListHomeViewController::rankingListInit(std::int64_t tab)
{
    auto* list = ZqBaseViewController::create<RankingListTableViewController>();
    (tab == 0 ? m_flowerViewController : m_secretViewController) = list;
    list->setRankType(m_rankType);
    list->setMainDelegate(this);
    // Only the first page made takes the caller's parameters and organisation choice.
    const bool otherExists = tab == 0 ? !m_secretViewController.isNull() : !m_flowerViewController.isNull();
    list->setMainParamsBean(otherExists ? RankingListMainParamsBean() : m_mainParamsBean);
    list->setFilterCondition(otherExists ? std::make_shared<YbQXPhotoWallFilterCondition>() : m_filterCondition);
    const qreal width = view()->bounds().width();
    const qreal height = m_mainScrollView->bounds().height();
    list->setMainRect(QRectF(0, 0, width, height));
    addChildViewController(list);
    list->view()->setFrame(QRectF(tab == 0 ? 0 : width, 0, width, height));
    m_mainScrollView->addSubview(list->view());
    list->didMoveToParentViewController(this);
}

RankingListTableViewController* RankingListHomeViewController::currentList() const
{
    return m_rankType == 0 ? m_flowerViewController.data() : m_rankType == 1 ? m_secretViewController.data() : nullptr;
}

void RankingListHomeViewController::alreadyFiltIcon()
{
    if (!m_rightBtn)
        return;
    const RankingListTableViewController* list = currentList();
    const bool filtered = list && (list->mainParamsBean().gender != 0 || list->mainParamsBean().history != 0 ||
                                   list->filterCondition()->getTreeNodeKey().has_value());
    m_rightBtn->setTitle(appText(filtered ? QStringLiteral("RankingListHomeViewController_msg_hasFilt_titleName")
                                          : QStringLiteral("RankingListHomeViewController_msg_noFilt_titleName")),
                         UIControlStateFlag::Normal);
}

void RankingListHomeViewController::hasFiltrateHandle()
{
    if (RankingListTableViewController* list = currentList()) {
        list->setMainParamsBean(m_mainParamsBean);
        list->setFilterCondition(m_filterCondition);
        list->handleFirstReFresh();
    }
    alreadyFiltIcon();
}

void RankingListHomeViewController::removeSubViewController()
{
    for (RankingListTableViewController* list : {m_flowerViewController.data(), m_secretViewController.data()}) {
        if (!list)
            continue;
        list->willMoveToParentViewController(nullptr);
        list->view()->removeFromSuperview();
        list->removeFromParentViewController();
    }
}

void RankingListHomeViewController::leftHeaderButtonClick(UIButton*)
{
    removeSubViewController();
    zq_popViewControllerAnimated(this, true);
}

void RankingListHomeViewController::rightHeaderButtonClick(UIButton*)
{
    auto* filter = ZqBaseViewController::create<RankingListFiltrateController>();
    filter->setRankType(m_rankType);
    filter->setMainDelegate(this);
    if (const RankingListTableViewController* list = currentList()) {
        filter->setMainParamsBean(list->mainParamsBean());
        filter->setFilterCondition(list->filterCondition());
    }
    zq_pushViewController(this, filter, true);
}

void RankingListHomeViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView != m_mainScrollView || !m_selectImageView || !m_segmentControl)
        return;
    const qreal content = scrollView->contentSize().width();
    if (content <= 0)
        return;
    const qreal barWidth = m_segmentControl->bounds().width();
    QRectF marker = m_selectImageView->frame();
    marker.moveLeft(scrollView->contentOffset().x() / content * barWidth + barWidth / 4);
    m_selectImageView->setFrame(marker);
}

void RankingListHomeViewController::lastWeekTipShow(std::int64_t history)
{
    if (history != 1 || !m_weekTipView)
        return;
    const qreal width = view()->bounds().width();
    const QRectF hidden(0, gStatusBarOffset + 49, width, kWeekBarHeight);
    const QRectF shown(0, gStatusBarOffset + 79, width, kWeekBarHeight);
    m_weekTipView->setFrame(hidden);
    const QPointer<UIView> bar(m_weekTipView);
    UIView::animate(1.0, [bar, shown] { if (bar) bar->setFrame(shown); }, [bar, hidden](bool) {
        UIView::animate(1.0, 1.0, UIViewAnimationOption::CurveLinear, [bar, hidden] { if (bar) bar->setFrame(hidden); });
    });
}
