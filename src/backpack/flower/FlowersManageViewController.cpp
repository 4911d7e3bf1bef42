#include "backpack/flower/FlowersManageViewController.h"

#include "backpack/core/PersonFlowerList.h"
#include "backpack/flower/FlowerInfoListViewController.h"
#include "backpack/flower/FlowerMessageViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"
#include "backpack/gift/BackpackStrings.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace {

constexpr int kTabCount = 3;

} // namespace

FlowersManageViewController::~FlowersManageViewController()
{
    if (m_contentScrollView)
        m_contentScrollView->setDelegate(nullptr);
    if (m_tabBarView)
        m_tabBarView->setDelegate(nullptr);
    for (UIViewController* child : {static_cast<UIViewController*>(m_receiveFlowerMostController.data()),
                                    static_cast<UIViewController*>(m_receiveFlowerNewestController.data()),
                                    static_cast<UIViewController*>(m_sendFlowerInfoController.data()),
                                    static_cast<UIViewController*>(m_messageFlowerInfoController.data())}) {
        if (!child)
            continue;
        child->willMoveToParentViewController(nullptr);
        if (child->isViewLoaded())
            child->view()->removeFromSuperview();
        child->removeFromParentViewController();
    }
}

void FlowersManageViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(234, 233, 231));
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(appText(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_FlowerManage")));
    header->setupLeftButtonWithDefaultImage();
    buildRightButton();
    buildTabBar();
    buildContentScrollView();
    m_tabBarView->setSelectIndex(m_currentSelectedIndex);
    changeToIndex(m_currentSelectedIndex);
}

// MARK: building

void FlowersManageViewController::buildRightButton()
{
    m_rightBtn = new UIButton(UIButtonType::Custom, QRectF(view()->bounds().width() - 60, gStatusBarOffset + 7, 50, 30));
    m_rightBtn->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_select.png")), UIControlStateFlag::Normal);
    m_rightBtn->titleLabel()->setFont(UIFont::fontWithName(QStringLiteral("Helvetica"), 15));
    m_rightBtn->addTarget(nullptr, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onRigthBtn(); });
    view()->addSubview(m_rightBtn); // above the header
    // No stored choice reads 0: the ranking.
    const qint64 stored = platform::UserDefaults::standardUserDefaults().integerForKey(kFlowerReceiverInfoKey);
    m_btnType = stored == kShowsRanking || stored == 0 ? kShowsRanking : kShowsList;
    setRightButtonTitle();
}

void FlowersManageViewController::setRightButtonTitle()
{
    m_rightBtn->setTitle(appText(m_btnType == kShowsRanking ? QStringLiteral("FlowerManagerView_title_rightbtn_new")
                                                            : QStringLiteral("FlowerManagerView_title_rightbtn_most")),
                         UIControlStateFlag::Normal);
}

void FlowersManageViewController::buildTabBar()
{
    m_tabBarView = new CustomSegmentControl(QRectF(0, gNavigationHeaderHeight, gScreenWidth, kTabBarHeight), kTabCount);
    m_tabBarView->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("three_tab_bkg.png")));
    m_tabBarView->setTitleArray({appText(QStringLiteral("FlowersManageViewController_btn_tab_FlowerContribution")),
                                 appText(QStringLiteral("FlowersManageViewController_btn_tab_ISentWho")),
                                 appText(QStringLiteral("FlowersManageViewController_btn_tab_Other"))});
    m_tabBarView->setNormalTitleColor(Qt::white);
    m_tabBarView->setSelectTitleColor(QColor(0xf7, 0xb0, 0x2d));
    m_tabBarView->setNormalTextFont(UIFont::systemFontOfSize(15));
    m_tabBarView->setSelectTextFont(UIFont::systemFontOfSize(15));
    const qreal tabBarWidth = m_tabBarView->bounds().width();
    m_selectImageView = new UIImageView(QRectF((tabBarWidth / kTabCount - 6) / 2, kTabBarHeight - 4, 6, 4));
    m_selectImageView->setImage(UIImage::imageNamed(QStringLiteral("chat_selected_lbl.png")));
    m_tabBarView->addSubview(m_selectImageView);
    m_tabBarView->setDelegate(this);
    view()->addSubview(m_tabBarView);
}

void FlowersManageViewController::buildContentScrollView()
{
    const qreal top = m_tabBarView->frame().bottom();
    const qreal height = view()->bounds().height() - top;
    m_contentScrollView = new UIScrollView(QRectF(0, top, gScreenWidth, height));
    m_contentScrollView->setBackgroundColor(Qt::transparent);
    m_contentScrollView->setContentSize(QSizeF(kTabCount * gScreenWidth, height));
    m_contentScrollView->setPagingEnabled(true);
    m_contentScrollView->setBounces(false);
    m_contentScrollView->setShowsHorizontalScrollIndicator(false);
    m_contentScrollView->setDelegate(this);
    view()->addSubview(m_contentScrollView);
    // Moves the marker under the first tab shown as well.
    m_contentScrollView->setContentOffset(QPointF(qreal(m_currentSelectedIndex) * gScreenWidth, 0));
}

// MARK: tabs

void FlowersManageViewController::changeToIndex(qint64 index)
{
    if (m_contentScrollView)
        m_contentScrollView->setContentOffset(QPointF(qreal(index) * view()->bounds().width(), 0), true);
    showContentForScollView(index);
}

void FlowersManageViewController::showContentForScollView(std::int64_t index)
{
    if (m_messageFlowerInfoController)
        m_messageFlowerInfoController->dismissKeyBoard();
    m_currentSelectedIndex = index;
    if (index == 1) {
        if (!m_sendFlowerInfoController)
            m_sendFlowerInfoController = makeList(PersonFlowerList::kSentList, 1);
        m_rightBtn->setHidden(true);
    } else if (index > 1) {
        if (!m_messageFlowerInfoController) {
            auto* messages = new FlowerMessageViewController;
            addPage(messages, kMessageTab);
            m_messageFlowerInfoController = messages;
        }
        m_rightBtn->setHidden(true);
    } else {
        // Both views of tab 0 share its page; the one not chosen stays hidden.
        if (!m_receiveFlowerMostController) {
            m_receiveFlowerMostController = makeRanking();
            m_receiveFlowerMostController->view()->setHidden(m_btnType == kShowsList);
        }
        if (!m_receiveFlowerNewestController) {
            m_receiveFlowerNewestController = makeList(PersonFlowerList::kReceivedList, 0);
            m_receiveFlowerNewestController->view()->setHidden(m_btnType == kShowsRanking);
        }
        m_rightBtn->setHidden(false);
    }
}

void FlowersManageViewController::addPage(UIViewController* child, int page)
{
    addChildViewController(child);
    m_contentScrollView->addSubview(child->view());
    child->didMoveToParentViewController(this);
    const QRectF area = m_contentScrollView->bounds();
    child->view()->setFrame(QRectF(page * area.width(), 0, area.width(), area.height()));
}

ReceiveFlowerRankingViewController* FlowersManageViewController::makeRanking()
{
    auto* ranking = ZqBaseViewController::create<ReceiveFlowerRankingViewController>();
    ranking->setQwUid(CurUserInfo::instance().qwUid());
    ranking->setBShowTitle(false);
    addPage(ranking, 0);
    return ranking;
}

FlowerInfoListViewController* FlowersManageViewController::makeList(std::uint64_t listType, int page)
{
    auto* list = new FlowerInfoListViewController;
    list->setFlowerInfoType(listType);
    list->setQwUid(CurUserInfo::instance().qwUid());
    addPage(list, page);
    return list;
}

// MARK: tab 0's two views

void FlowersManageViewController::onRigthBtn()
{
    if (m_btnType == kShowsRanking) {
        if (m_receiveFlowerMostController)
            m_receiveFlowerMostController->view()->setHidden(true);
        if (!m_receiveFlowerNewestController)
            m_receiveFlowerNewestController = makeList(PersonFlowerList::kReceivedList, 0);
        m_receiveFlowerNewestController->view()->setHidden(false);
        m_btnType = kShowsList;
    } else {
        if (m_receiveFlowerNewestController)
            m_receiveFlowerNewestController->view()->setHidden(true);
        if (!m_receiveFlowerMostController)
            m_receiveFlowerMostController = makeRanking();
        m_receiveFlowerMostController->view()->setHidden(false);
        m_btnType = kShowsRanking;
    }
    setRightButtonTitle();
    storeBtnType(m_btnType);
}

void FlowersManageViewController::storeBtnType(std::int64_t type)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(type, kFlowerReceiverInfoKey);
    if (!defaults.synchronize())
        LOG_ERROR("the flower management's choice of view could not be stored"); // it holds for this screen only
}

// MARK: the paged area

void FlowersManageViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewWillBeginDragging(scrollView);
    if (scrollView == m_contentScrollView)
        m_preScrollPoint = scrollView->contentOffset();
}

void FlowersManageViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (scrollView != m_contentScrollView || !m_selectImageView)
        return;
    // A page of scrolling is one tab of the marker: the tab bar is as wide as the page, with
    // three tabs.
    m_curScrollPoint = scrollView->contentOffset();
    const qreal moved = (m_curScrollPoint.x() - m_preScrollPoint.x()) / kTabCount;
    m_selectImageView->setFrame(m_selectImageView->frame().translated(moved, 0));
    m_preScrollPoint = m_curScrollPoint;
}

void FlowersManageViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidEndDecelerating(scrollView);
    if (scrollView != m_contentScrollView || scrollView->bounds().width() <= 0)
        return;
    const auto index = std::int64_t(std::abs(scrollView->contentOffset().x() / scrollView->bounds().width()));
    m_tabBarView->setSelectIndex(index);
    showContentForScollView(index);
}
