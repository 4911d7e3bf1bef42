#include "group/controller/detail/AddrBookPicker.h"

#include "group/controller/detail/GroupScreens.h"

#include "org/OrgInterfaceInstance.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

#include <algorithm>

namespace group_detail {

void AddrBookPicker::build(UIViewController* screen, OrgListForSelectDelegate* orgHost,
                           FriendListForSelectDelegate* friendHost, SelectUserAvatarCollectionViewDelegate* stripHost,
                           CustomSegmentControlDelegate* tabHost, const SelectedUserCollentionPtr& initial,
                           qint64 selectType)
{
    m_screen = screen;
    UIView* root = screen->view();
    const QRectF bounds = root->bounds();

    m_tabs = new CustomSegmentControl(QRectF(0, gNavigationHeaderHeight, bounds.width(), kTabHeight), 2);
    m_tabs->setTitleArray({text("AddrBookView_header_lb_Title_Friend_Attention"),
                           text("AddrBookView_header_lb_Title_Organizer_School")});
    m_tabs->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("three_tab_bkg.png")));
    m_tabs->setNormalTitleColor(Qt::white);
    m_tabs->setSelectTitleColor(QColor(0xf7, 0xb0, 0x2d));
    m_tabs->setDelegate(tabHost);
    root->addSubview(m_tabs);

    const QRectF tabBounds = m_tabs->bounds();
    m_marker = new UIImageView(QRectF((tabBounds.width() / 2 - 6) / 2, tabBounds.height() - 4, 6, 4));
    m_marker->setImage(UIImage::imageNamed(QStringLiteral("chat_selected_lbl.png")));
    m_tabs->addSubview(m_marker);

    const qreal panelTop = gNavigationHeaderHeight + kTabHeight;
    m_panel = new UIScrollView(QRectF(0, panelTop, bounds.width(), bounds.height() - panelTop));
    m_panel->setBackgroundColor(Qt::transparent);
    root->addSubview(m_panel);

    const QRectF pickerFrame(0, 0, m_panel->frame().width(), m_panel->frame().height() - kStripHeight);
    m_friendPicker = FriendListForSelectViewController::initWithFrame(pickerFrame);
    m_friendPicker->view()->setAutoresizingMask(UIViewAutoresizingFlag::None);
    m_friendPicker->setDelegate(friendHost);
    screen->addChildViewController(m_friendPicker);
    if (const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface)) {
        m_orgPicker = org->createOrgListForSelectViewControllerWithFrame(pickerFrame);
        m_orgPicker->view()->setAutoresizingMask(UIViewAutoresizingFlag::None);
        m_orgPicker->setDelegate(orgHost);
        screen->addChildViewController(m_orgPicker);
    }

    m_strip = new SelectUserAvatarCollectionView(QRectF(0, bounds.height() - kStripHeight, bounds.width(), kStripHeight),
                                                 initial);
    m_strip->setDelegate(stripHost);
    root->addSubview(m_strip);

    show(selectType == 1 ? static_cast<UIViewController*>(m_orgPicker) : static_cast<UIViewController*>(m_friendPicker));
}

void AddrBookPicker::detach()
{
    if (m_orgPicker) {
        m_orgPicker->setDelegate(nullptr);
        m_orgPicker->onClose();
    }
    if (m_friendPicker)
        m_friendPicker->setDelegate(nullptr);
    if (m_strip)
        m_strip->setDelegate(nullptr);
    if (m_tabs)
        m_tabs->setDelegate(nullptr);
}

void AddrBookPicker::changeToIndex(qint64 index, qint64& selectType)
{
    moveMarker(index);
    if (switchTo(index))
        selectType = index;
}

bool AddrBookPicker::isChosen(const SelectedUserInfoPtr& user) const
{
    return user && m_strip && m_strip->isHasOneUserAvatar(user);
}

bool AddrBookPicker::toggle(const SelectedUserInfoPtr& user, bool roomLeft)
{
    if (!user || !m_strip)
        return true;
    if (m_strip->isHasOneUserAvatar(user)) {
        m_strip->removeOneUserAvatar(user);
        return true;
    }
    if (roomLeft) {
        m_strip->addOneUserAvatar(user);
        return false;
    }
    ProgressHUDEx::instance().showMsg(text("AddrBookForSelectViewController_showHUD_progress_limit"), 1.5);
    return true;
}

void AddrBookPicker::moveMarker(qint64 index)
{
    if (!m_tabs || !m_marker)
        return;
    const qreal width = m_tabs->bounds().width();
    const qreal count = std::max<qreal>(1, m_tabs->titleArray().size());
    QRectF frame = m_marker->frame();
    frame.moveLeft((width / count - 6) / 2 + index * width / count);
    m_marker->setFrame(frame);
}

bool AddrBookPicker::switchTo(qint64 index)
{
    UIViewController* picker = nullptr;
    if (index == 1)
        picker = m_orgPicker;
    else if (index == 0)
        picker = m_friendPicker;
    if (!picker || !m_current || picker == m_current.data())
        return false;
    if (m_strip)
        m_strip->setHidden(false);
    show(picker);
    return true;
}

void AddrBookPicker::show(UIViewController* picker)
{
    if (!picker || !m_panel)
        return;
    // The switch is immediate: the old picker's view leaves the panel, the new one's enters.
    if (m_current && m_current->isViewLoaded())
        m_current->view()->removeFromSuperview();
    m_panel->addSubview(picker->view());
    picker->didMoveToParentViewController(m_screen);
    m_current = picker;
}

} // namespace group_detail
