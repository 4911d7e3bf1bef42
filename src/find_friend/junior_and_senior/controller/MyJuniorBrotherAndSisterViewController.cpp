#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"

#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"
#include "find_friend/junior_and_senior/service/MyJuniorListService.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"
#include "find_friend/junior_and_senior/view/MyJuniorCellHandler.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/Log.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

std::shared_ptr<PersonalHomeInterfaceInstance> personalHome()
{
    return std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
}

} // namespace

MyJuniorBrotherAndSisterViewController::MyJuniorBrotherAndSisterViewController() = default;

MyJuniorBrotherAndSisterViewController::~MyJuniorBrotherAndSisterViewController()
{
    removeobservers();
}

void MyJuniorBrotherAndSisterViewController::initData()
{
    WelcomePagedListViewController::initData();
    addObservers();
}

void MyJuniorBrotherAndSisterViewController::initContentView()
{
    WelcomePagedListViewController::initContentView();
    checkUnreadApplications(m_self, false);
}

void MyJuniorBrotherAndSisterViewController::initNavigationHeader()
{
    WelcomePagedListViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("我的学弟学妹"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    m_avatarView = new CircleAvatarView(QRectF(277, gStatusBarOffset + 7, 29, 29));
    setAvatarWithUid(m_avatarView, CurUserInfo::instance().qwUid());
    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer*) { avatarDidClick(); });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    m_avatarView->addGestureRecognizer(tap);
    navigationHeader()->headerView()->addSubview(m_avatarView);
}

MyJuniorListService& MyJuniorBrotherAndSisterViewController::myService()
{
    if (!m_myService)
        m_myService = std::make_unique<MyJuniorListService>();
    return *m_myService;
}

std::unique_ptr<ZqBaseCellHandler> MyJuniorBrotherAndSisterViewController::makeCellHandler()
{
    return std::make_unique<MyJuniorCellHandler>(this, nullptr);
}

void MyJuniorBrotherAndSisterViewController::readStoredRecords(std::function<void(const Page& records)> done)
{
    myService().getAgreedJuniorFromLocalWithSuccessBlock(std::move(done));
}

void MyJuniorBrotherAndSisterViewController::storeRecords(const Page& page)
{
    myService().saveAgreedJuniorToLocal(page);
}

void MyJuniorBrotherAndSisterViewController::requestFirstPage(PageSuccess success, PageFailure failure)
{
    myService().getJuniorsFromNetWithSuccess(std::move(success), std::move(failure));
}

void MyJuniorBrotherAndSisterViewController::requestNextPage(PageSuccess success, PageFailure failure)
{
    myService().getMoreJuniorsWithSuccess(std::move(success), std::move(failure));
}

void MyJuniorBrotherAndSisterViewController::loadMoreData()
{
    // The count first; the base's step then tells the user when the network is down.
    if (CommonMethods::isNetworkAvaible(false)) {
        const QPointer<MyJuniorBrotherAndSisterViewController> self(this);
        myService().getJuniorsApplyCountWithSuccess(
            [self](qint64 count) {
                if (self)
                    self->m_applyCount = count;
            },
            [](const QString& error) { LOG_ERROR(u"获取新生请求数失败: %@", error); });
    }
    WelcomePagedListViewController::loadMoreData();
}

void MyJuniorBrotherAndSisterViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.row() == 0)
        m_applyCount = 0;
    WelcomePagedListViewController::didSelectRowAtIndexPath(tableView, indexPath);
}

void MyJuniorBrotherAndSisterViewController::checkUnreadApplications(
    const QPointer<MyJuniorBrotherAndSisterViewController>& self, bool reloadEntryRow)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [self, reloadEntryRow] {
        const bool unread = WelcomeNewCategoryService::haveLastUnReadJuniorInfo();
        dispatch_async_counted(platform::DispatchQueue::main(), [self, reloadEntryRow, unread] {
            if (!self)
                return;
            self->m_applyCount = unread ? 1 : 0;
            if (reloadEntryRow)
                self->contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)},
                                                                 UITableViewRowAnimation::None);
        });
    });
}

// MARK: observers

void MyJuniorBrotherAndSisterViewController::addObservers()
{
    m_self = this;
    m_observers.addObserverExt(MyJuniorApplyListViewController::kAddNewJuniorNotification,
                               [this](const platform::Notification&) { handleAddNewJunior(); });
    m_observers.addObserverExt(QString::number(kApplyMessagesEvent),
                               [this](const platform::Notification& notification) { handleNotify(notification); });
    if (const auto home = personalHome())
        home->loginUserAvatarUpdatedAddObserver(m_observers, [this](const platform::Notification&) {
            handleNotify_LoginUserAvatarDidChanged();
        });
}

void MyJuniorBrotherAndSisterViewController::removeobservers()
{
    if (const auto home = personalHome())
        home->loginUserAvatarUpdatedRemoveObserver(m_observers);
    m_observers.removeAllObservers();
}

void MyJuniorBrotherAndSisterViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != kApplyMessagesEvent)
        return;
    // Never touches the screen here: the event may come from another thread.
    checkUnreadApplications(m_self, true);
}

void MyJuniorBrotherAndSisterViewController::handleAddNewJunior()
{
    if (isViewLoaded())
        zq_beginRefreshing(contentTableView());
}

void MyJuniorBrotherAndSisterViewController::handleNotify_LoginUserAvatarDidChanged()
{
    if (m_avatarView)
        setAvatarWithUid(m_avatarView, CurUserInfo::instance().qwUid());
}

// MARK: header

void MyJuniorBrotherAndSisterViewController::avatarDidClick()
{
    zq_pushViewController(this, welcome_entry::makeSeniorSignUpScreen(), true);
}

void MyJuniorBrotherAndSisterViewController::leftHeaderButtonClick(UIButton* button)
{
    UINavigationController* navigation = navigationController();
    const QList<UIViewController*> stack = navigation ? navigation->viewControllers() : QList<UIViewController*>();
    const qsizetype here = stack.indexOf(this);
    if (here >= 2 && isSignUpForm(stack.at(here - 1))) {
        popToViewControllerWithCompletion(navigation, stack.at(here - 2), true, {});
        return;
    }
    WelcomePagedListViewController::leftHeaderButtonClick(button);
}

bool MyJuniorBrotherAndSisterViewController::isSignUpForm(const UIViewController* screen)
{
    return dynamic_cast<const SeniorSignUpViewController*>(screen) != nullptr;
}
