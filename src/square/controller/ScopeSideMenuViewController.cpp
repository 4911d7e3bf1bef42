#include "square/controller/ScopeSideMenuViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/core/UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QColor>

namespace {

constexpr int kSideMenuCardSection = 0;
constexpr int kLinkSection = 1;
constexpr qreal kTableInset = 30;

UITableViewCell* newLinkCell()
{
    auto* cell = new UITableViewCell(UITableViewCellStyle::Default, ScopeSideMenuViewController::kLinkCellIdentifier);
    cell->setBackgroundColor(Qt::transparent);
    auto* selected = new UIView(cell->bounds());
    selected->setBackgroundColor(QColor(QStringLiteral("#1e2a31")));
    cell->setSelectedBackgroundView(selected);
    cell->textLabel()->setBackgroundColor(Qt::transparent);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    cell->textLabel()->setTextColor(QColor(QStringLiteral("#e5e5e5")));
    const QRectF bounds = cell->bounds();
    auto* line = new UIView(QRectF(15, bounds.height() - 2, bounds.width(), 1));
    line->setBackgroundColor(QColor(QStringLiteral("#606a72")));
    line->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
    cell->contentView()->addSubview(line);
    return cell;
}

} // namespace

ScopeSideMenuViewController::~ScopeSideMenuViewController()
{
    // The alert outlives this screen in the alert window: it must not call back here.
    if (m_leaveAlert)
        m_leaveAlert->setDelegate(nullptr);
    // A drawer that goes while open gives the status bar its style back.
    m_statusBar.screenWillDisappear();
}

void ScopeSideMenuViewController::initContentView()
{
    ZqBaseTableViewController::initContentView();
    m_backgroundImageView = new UIImageView(view()->bounds());
    m_backgroundImageView->setImage(UIImage::imageNamed(QStringLiteral("UserInfo_BackImage.png")));
    m_backgroundImageView->setBackgroundColor(QColor(QStringLiteral("#2b353e")));
    m_backgroundImageView->setUserInteractionEnabled(true);
    m_backgroundImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_backgroundImageView);
    UITableView* table = contentTableView();
    table->removeFromSuperview();
    const QRectF bounds = view()->bounds();
    table->setFrame(QRectF(kTableInset, 0, bounds.width() - kTableInset, bounds.height()));
    table->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_backgroundImageView->addSubview(table);
}

void ScopeSideMenuViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    gatherData();
}

void ScopeSideMenuViewController::viewWillAppear(bool animated)
{
    ZqBaseTableViewController::viewWillAppear(animated);
    gatherData();
    contentTableView()->reloadData();
}


int ScopeSideMenuViewController::numberOfSectionsInTableView(UITableView*)
{
    return 2;
}

int ScopeSideMenuViewController::numberOfRowsInSection(UITableView*, int section)
{
    if (section == kSideMenuCardSection)
        return 1;
    return offersLeaving() ? 2 : 1;
}

qreal ScopeSideMenuViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == kSideMenuCardSection)
        return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, m_roleName) : 0;
    return kLinkRowHeight;
}

UITableViewCell* ScopeSideMenuViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == kSideMenuCardSection)
        return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, m_roleName)
                             : ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kLinkCellIdentifier);
    if (!cell)
        cell = newLinkCell();
    const QStringList titles = rowTitles();
    const bool leaving = offersLeaving() && indexPath.row() == 1;
    cell->textLabel()->setText(titles.value(leaving ? 1 : 0));
    cell->textLabel()->setTextColor(leaving ? kLeaveRowColor : QColor(QStringLiteral("#e5e5e5")));
    return cell;
}

void ScopeSideMenuViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == kSideMenuCardSection) {
        if (cellHandler())
            cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, m_roleName);
        return;
    }
    if (offersLeaving() && indexPath.row() == 1)
        askToLeave();
    else
        openInfoPage();
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void ScopeSideMenuViewController::touchAvatar(CircleAvatarView*)
{
    const auto home = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
        InterfaceFactory::kPersonalHomeInterface);
    const auto user = UserInterface::singleton();
    if (!home || !user) {
        LOG_INFO("no personal home to open from the side menu");
        return;
    }
    pushFromCenter(home->createYbQXVwCtrlPeopleHome(user->curUserUid(), user->userName()));
}

void ScopeSideMenuViewController::pushFromCenter(UIViewController* screen)
{
    UIViewController* center = drawer() ? drawer()->centerViewController() : nullptr;
    if (!screen || !center) {
        if (!screen)
            LOG_INFO("the side menu's page is not available");
        delete screen;
        return;
    }
    const QPointer<DrawerContainerViewController> container(drawer());
    zq_pushViewController(center, screen, true, [container] {
        if (container)
            container->closeDrawer(true);
    });
}

void ScopeSideMenuViewController::askToLeave()
{
    auto* alert = new UIAlertView(leaveTitle(), leaveMessage(), this, QString(),
                                  {platform::localizedString(QStringLiteral("Common_msg_Confirm")),
                                   platform::localizedString(QStringLiteral("Common_msg_Cancel"))});
    m_leaveAlert = alert;
    alert->show();
}

void ScopeSideMenuViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    if (buttonIndex == 0)
        confirmLeaving();
    else
        cancelLeaving();
}

void ScopeSideMenuViewController::drawerWillOpen()
{
    view()->setUserInteractionEnabled(false);
    // The menu's dark top lies under the status bar only where the drawer reaches up under it
    // (not below a navigation bar).
    if (drawer() && drawer()->view()->convertPointToView(QPointF(0, 0), nullptr).y() <= 0)
        m_statusBar.screenWillAppear();
}

void ScopeSideMenuViewController::drawerDidOpen()
{
    view()->setUserInteractionEnabled(true);
}

void ScopeSideMenuViewController::drawerWillClose()
{
    view()->setUserInteractionEnabled(false);
}

void ScopeSideMenuViewController::drawerDidClose()
{
    view()->setUserInteractionEnabled(true);
    m_statusBar.screenWillDisappear();
}
