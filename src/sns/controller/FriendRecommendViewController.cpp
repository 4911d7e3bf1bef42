#include "sns/controller/FriendRecommendViewController.h"

#include "sns/controller/LoginUserFollowChanges.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "org/TovaneUnvOrgInterface.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "app_center/core/AppMsgAcknowledger.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"

#include "message/db/MsgDao.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/network/HTTPRequestErrors.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

// The application-message event of the IM link (extra data: the stored ChatMsgPtr), and the
// event that tells the conversation list an application's messages were seen.
constexpr std::uint32_t kAppMsgArrivedEvent = 1903;
constexpr std::uint32_t kAppMsgsSeenEvent = 2103;
// How close to the end of the list a scroll asks for the next page.
constexpr qreal kLoadMoreDistance = 45;
constexpr QRectF kLoadMoreFrame{0, 0, 320, 45};
constexpr QRectF kLoadMoreLabelFrame{40, 16, 120, 13};
constexpr QRectF kLoadMoreIndicatorFrame{180, 0, 45, 45};

struct LoadMoreLook {
    qreal labelX;
    const char* textKey;
    bool animating;
};

const LoadMoreLook* loadMoreLook(int state)
{
    static const LoadMoreLook looks[] = {
        {40, "AppListViewController_lb_Loading", true},
        {60, "RankingListPhotoView_msg_no_data", false},
        {90, "RankingListPhotoView_msg_no_more_data", false},
    };
    return state >= 0 && state < int(std::size(looks)) ? &looks[state] : nullptr;
}

} // namespace

FriendRecommendViewController::~FriendRecommendViewController()
{
    // No event reaches a screen that is going; removing waits for a handler that runs.
    m_observers.removeAllObservers();
    // The first page's answer will find no screen to take the overlay down.
    if (m_firstLoading)
        ProgressHUDExtOverlay::instance().hide(false);
    modifyCurRecentList();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

void FriendRecommendViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("FriendRecommendViewController_lb_Title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void FriendRecommendViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    // The rows draw their own bottom line.
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    m_firstLoading = true;
    loadFriendRecommendDataForIM();
    netRequestFriendRecommend();
    registerNotification();
}

ChatMsgPtr FriendRecommendViewController::lastMsg() const
{
    std::lock_guard lock(m_lastMsg->mutex);
    return m_lastMsg->message;
}

// MARK: recommendation messages

void FriendRecommendViewController::loadFriendRecommendDataForIM()
{
    const std::weak_ptr<LastMsgSlot> slot = m_lastMsg;
    dispatch_async_counted(platform::DispatchQueue::global(), [slot] {
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithAppId(kRecommendAppId, kRecommendAppCode);
        const ChatMsgPtr newest = MsgDao::instance().getLastAppMsg(kRecommendAppId, kRecommendAppCode);
        const auto target = slot.lock();
        if (!target || !newest)
            return;
        // A message that arrived meanwhile is newer than anything read here.
        std::lock_guard lock(target->mutex);
        if (!target->message || target->message->dbId < newest->dbId)
            target->message = newest;
    });
}

void FriendRecommendViewController::registerNotification()
{
    m_observers.addObserverExt(QString::number(kAppMsgArrivedEvent),
                               [this](const platform::Notification& notification) { handleNotify(notification); });
    const QPointer<FriendRecommendViewController> guard(this);
    login_user_follows::observe(m_observers, [guard](const QVariantList& pair, bool followed) {
        if (!guard)
            return;
        if (followed)
            guard->handleHaveNewFriend(pair);
        else
            guard->handleNoMoreFriend(pair);
    });
}

void FriendRecommendViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != kAppMsgArrivedEvent)
        return;
    const ChatMsgPtr message = event->exData().value<ChatMsgPtr>();
    // The screen outlives this handler (its observers go first), not the queued block.
    const QPointer<FriendRecommendViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [self, message] {
        if (self)
            self->onReceiveAppMsg(message);
    });
}

void FriendRecommendViewController::onReceiveAppMsg(const ChatMsgPtr& message)
{
    if (!message || message->appId != kRecommendAppId || message->appCode != kRecommendAppCode)
        return;
    {
        std::lock_guard lock(m_lastMsg->mutex);
        m_lastMsg->message = message;
    }
    const quint64 rowId = message->dbId;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [rowId] {
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithId(rowId, kRecommendAppId, kRecommendAppCode);
    });
}

void FriendRecommendViewController::modifyCurRecentList()
{
    const ChatMsgPtr last = lastMsg();
    if (!last)
        return;
    UiNotification event = UiNotification::initWithCode(kAppMsgsSeenEvent, 200);
    event.setExData(QVariant::fromValue(last));
    event.postNotification();
}

// MARK: paging

void FriendRecommendViewController::netRequestFriendRecommend()
{
    if (m_firstLoading)
        ProgressHUDExtOverlay::instance().show(true);
    const auto org = std::dynamic_pointer_cast<TovaneUnvOrgInterface>(InterfaceFactory::factory().orgInterface());
    const int page = int(m_curPage);
    const QPointer<FriendRecommendViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [org, page, guard] {
        std::optional<platform::Error> error;
        std::optional<QVariantList> list;
        if (org)
            list = org->getStudnetFriendRecommendListWithCurPage(page, kPageSize, &error);
        const QString errorText = list ? QString() : requestErrorDisplayMessage(error);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, list, errorText] {
            if (guard)
                guard->pageArrived(list, errorText);
        });
    });
}

void FriendRecommendViewController::pageArrived(const std::optional<QVariantList>& page, const QString& errorText)
{
    if (m_firstLoading) {
        m_firstLoading = false;
        ProgressHUDExtOverlay::instance().hide(true);
    }
    if (!page) {
        if (!errorText.isEmpty())
            NotifyHUD::presentErrorNotify(errorText);
    } else {
        const std::uint64_t me = CurUserInfo::instance().qwUid();
        for (const QVariant& entry : *page) {
            FriendRecommendPtr recommend = FriendRecommend::instanceWithDictionary(entry.toMap());
            if (recommend->uid != me)
                m_friendArray.append(std::move(recommend));
        }
        // A full page counts the login user too: only a short one is the last.
        if (page->size() < kPageSize)
            m_finishLoadAllData = true;
        ++m_curPage;
    }
    m_moreLoading = false;
    if (m_finishLoadAllData) {
        if (m_friendArray.isEmpty()) {
            loadMoreViewStateHandle(LoadMoreNoData);
        } else if (m_tableView) {
            m_tableView->setTableFooterView(nullptr);
            m_loadMoreView = nullptr;
        }
    } else if (m_loadMoreView && !m_loadMoreView->isHidden()) {
        m_loadMoreView->setHidden(true);
    }
    if (m_tableView)
        m_tableView->reloadData();
}

void FriendRecommendViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (scrollView != m_tableView || m_firstLoading || m_finishLoadAllData || m_moreLoading)
        return;
    const qreal seenBottom = scrollView->contentOffset().y() + scrollView->bounds().height() - scrollView->contentInset().bottom;
    if (seenBottom <= scrollView->contentSize().height() - kLoadMoreDistance || m_friendArray.size() < kPageSize)
        return;
    m_moreLoading = true;
    loadMoreViewStateHandle(LoadMoreLoading);
    netRequestFriendRecommend();
}

// MARK: footer

void FriendRecommendViewController::initLoadMoreView()
{
    if (m_loadMoreView || !m_tableView)
        return;
    m_loadMoreView = new UIView(kLoadMoreFrame);
    auto* label = new UILabel(kLoadMoreLabelFrame);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(Qt::transparent);
    label->setText(platform::localizedString(QStringLiteral("AppListViewController_lb_Loading")));
    label->setTag(kLoadMoreLabelTag);
    m_loadMoreView->addSubview(label);
    auto* indicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    indicator->setFrame(kLoadMoreIndicatorFrame);
    indicator->setTag(kLoadMoreIndicatorTag);
    indicator->startAnimating();
    m_loadMoreView->addSubview(indicator);
    m_tableView->setTableFooterView(m_loadMoreView);
    m_loadMoreView->setHidden(true);
}

void FriendRecommendViewController::loadMoreViewStateHandle(int state)
{
    initLoadMoreView();
    if (!m_loadMoreView)
        return;
    m_loadMoreView->setHidden(false);
    const LoadMoreLook* look = loadMoreLook(state);
    if (!look)
        return;
    if (auto* label = dynamic_cast<UILabel*>(m_loadMoreView->viewWithTag(kLoadMoreLabelTag))) {
        QRectF frame = label->frame();
        frame.moveLeft(look->labelX);
        label->setFrame(frame);
        label->setText(platform::localizedString(QString::fromLatin1(look->textKey)));
    }
    if (auto* indicator = dynamic_cast<UIActivityIndicatorView*>(m_loadMoreView->viewWithTag(kLoadMoreIndicatorTag))) {
        if (look->animating)
            indicator->startAnimating();
        else
            indicator->stopAnimating();
    }
}

// MARK: follow changes

void FriendRecommendViewController::handleHaveNewFriend(const QVariantList& object)
{
    setFollowIt(object, true);
}

void FriendRecommendViewController::handleNoMoreFriend(const QVariantList& object)
{
    setFollowIt(object, false);
}

void FriendRecommendViewController::setFollowIt(const QVariantList& object, bool followIt)
{
    const int row = login_user_follows::markFollowed(m_friendArray, object, followIt,
                                                     [](const FriendRecommend& recommend) { return recommend.uid; });
    if (row >= 0 && m_tableView)
        m_tableView->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
}

// MARK: table and rows

int FriendRecommendViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_friendArray.size());
}

qreal FriendRecommendViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* FriendRecommendViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<FindResultTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<FindResultTableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setDelegate(this);
        cell->setBackgroundColor(Qt::transparent);
    }
    if (indexPath.row() < 0 || indexPath.row() >= m_friendArray.size())
        return cell;
    const FriendRecommend& recommend = *m_friendArray[indexPath.row()];
    setAvatarWithUid(cell->avaterView(), recommend.uid);
    cell->nameLabel()->setText(recommend.name);
    cell->signatureLabel()->setText(recommend.relationship);
    cell->setUid(recommend.uid);
    cell->setIsFollow(recommend.followIt);
    cell->setIsKeyWordSearchPage(true);
    return cell;
}

void FriendRecommendViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() >= 0 && indexPath.row() < m_friendArray.size())
        pushHomePage(m_friendArray[indexPath.row()]->uid);
}

void FriendRecommendViewController::findResultCellDidFollowWithUid(std::uint64_t uid)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    if (UIViewController* chooser = sns->createSelectSubGroupViewControllerWithUid(uid, {}))
        zq_pushViewController(this, chooser, true);
}

void FriendRecommendViewController::findResultCellDidClickAvatarWithUid(std::uint64_t uid)
{
    pushHomePage(uid);
}

void FriendRecommendViewController::pushHomePage(std::uint64_t uid)
{
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(uid, QString()))
        zq_pushViewController(this, page, true);
}
