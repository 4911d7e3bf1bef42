#include "chat/controller/MessageContentDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "ui_framework/category/UITableView_Util.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "im/service/IMService.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/core/UserInterface.h"
#include "message/GroupMsg.h"
#include "message/content/MessageContentMedia.h"
#include "message/net/FileRequestNet.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QThread>

namespace {

const QColor kListBackground(241, 239, 239);
constexpr double kInputBarHeight = 44;
constexpr double kUnreadButtonSize = 44;

// Runs `work` with the decorator when it still lives.
template<typename Work>
auto guarded(std::weak_ptr<MessageDecorator> weak, Work work)
{
    return [weak = std::move(weak), work = std::move(work)]() mutable {
        std::shared_ptr<MessageDecorator> self = weak.lock();
        if (!self)
            return;
        work(static_cast<MessageContentDecorator&>(*self));
        // The chain's links hold views: when the screen went meanwhile, the last reference goes
        // on the main thread, never on a loading queue.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            platform::DispatchQueue::main()->async([self = std::move(self)] {});
    };
}

} // namespace

MessageContentDecorator::MessageContentDecorator() = default;

MessageContentDecorator::~MessageContentDecorator() = default;

platform::DispatchQueuePtr MessageContentDecorator::sendCacheQueue() const
{
    return im::IMService::instance()->serviceQueue();
}

platform::ObserverToken MessageContentDecorator::observeOnMain(std::uint32_t code,
                                                               std::function<void(const QVariant& data)> handle)
{
    return observeEventOnMain(code, [handle = std::move(handle)](const UiNotification& event) { handle(event.exData()); });
}

void MessageContentDecorator::postConversationRowEvent(std::uint32_t code, const MsgBasePtr& message)
{
    UiNotification event = UiNotification::initWithCode(code, 200);
    event.setExData(QVariant::fromValue(message));
    event.postNotification();
}

void MessageContentDecorator::notifyRecentChange(const MsgBasePtr& newest)
{
    MessageDecorator::notifyRecentChange(newest);
    const RecentRowEvents events = recentRowEvents();
    if (events.lastMessage != 0 && isRecentRowMessage(newest))
        postConversationRowEvent(events.lastMessage, newest);
}

void MessageContentDecorator::checkRecentLastMessage(const MsgBasePtr& deleted)
{
    MessageDecorator::checkRecentLastMessage(deleted);
    const RecentRowEvents events = recentRowEvents();
    if (events.lastMessage == 0)
        return;
    if (const MsgBasePtr newest = newestStoredMessage())
        postConversationRowEvent(events.lastMessage, newest);
    else
        postConversationRowEvent(events.removed, deleted);
}

MsgBasePtr MessageContentDecorator::lastShownMessage(const std::function<bool(const MsgBasePtr& message)>& counts) const
{
    MessageViewController* screen = controller();
    if (!screen)
        return nullptr;
    const MsgDisplayList& list = screen->arrChatMsg();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const auto* row = std::get_if<MsgBasePtr>(&*it);
        if (row && *row && counts(*row))
            return *row;
    }
    return nullptr;
}

MsgDisplayList MessageContentDecorator::buildRows(const QList<MsgBasePtr>& newestFirst)
{
    if (newestFirst.isEmpty())
        return {};
    if (std::dynamic_pointer_cast<GroupMsg>(newestFirst.last()))
        return MsgBaseUtil::splitGroupChatArray(newestFirst);
    return MsgBaseUtil::splitChatArray(newestFirst);
}

void MessageContentDecorator::viewDidLoad()
{
    MessageDecorator::viewDidLoad();
    MessageViewController* screen = controller();
    if (!screen)
        return;
    UIView* view = screen->view();
    const double width = gScreenWidth;
    view->setBackgroundColor(kListBackground);
    UITableView* table = screen->tableView();
    table->setFrame(QRectF(0, gNavigationHeaderHeight, width, gContentHeight - kInputBarHeight));
    table->setBackgroundColor(kListBackground);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);

    auto* header = new UIView(QRectF(0, 0, width, 40));
    header->setBackgroundColor(Qt::transparent);
    m_refreshSpinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_refreshSpinner->setFrame(QRectF(std::floor(std::floor(width - 20) * 0.5), 10, 20, 20));
    m_refreshSpinner->setHidesWhenStopped(true);
    header->addSubview(m_refreshSpinner);
    table->setTableHeaderView(header);

    const QRectF bounds = view->bounds();
    m_unreadContainerView = new UIView(QRectF(bounds.width() - kUnreadButtonSize,
                                              bounds.height() - kUnreadButtonSize - kInputBarHeight,
                                              kUnreadButtonSize, kUnreadButtonSize));
    m_unreadContainerView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin
                                               | UIViewAutoresizingFlag::FlexibleTopMargin);
    m_unreadView = new BadgeView(m_unreadContainerView, BadgeViewAlignment::Center);
    m_unreadButton = new UIButton(UIButtonType::Custom);
    m_unreadButton->setFrame(m_unreadContainerView->bounds());
    m_unreadButton->setBackgroundColor(Qt::transparent);
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    m_unreadButton->addAction(UIControlEvent::TouchUpInside, [weak](UIControl*, UIEvent*) {
        if (auto self = weak.lock())
            static_cast<MessageContentDecorator&>(*self).unreadButtonClick();
    });
    m_unreadContainerView->addSubview(m_unreadButton);
    view->insertSubviewAbove(m_unreadContainerView, table);
    m_unreadContainerView->setHidden(true);

    m_isAllLoaded = false;
    registerNotification();
    m_foregroundObservation = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ApplicationLifecycle::kWillEnterForegroundNotification,
        [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                static_cast<MessageContentDecorator&>(*self).appEnterForeground();
        });
    firstLoadData();
}

void MessageContentDecorator::viewWillAppear(bool animated)
{
    MessageDecorator::viewWillAppear(animated);
    resumeMessagesState();
}

void MessageContentDecorator::viewWillDisappear(bool animated)
{
    MessageViewController* screen = controller();
    if (screen && (screen->isBeingDismissed() || screen->isMovingFromParentViewController()))
        controllerWillPopToParent();
    MessageDecorator::viewWillDisappear(animated);
}

void MessageContentDecorator::removeFromParentViewController()
{
    MessageDecorator::removeFromParentViewController();
    controllerWillPopToParent();
}

void MessageContentDecorator::scrollViewDidScroll(UIScrollView* scrollView)
{
    MessageDecorator::scrollViewDidScroll(scrollView);
    MessageViewController* screen = controller();
    if (!screen)
        return;
    UITableView* table = screen->tableView();
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    if (!visible.isEmpty()) {
        const qint64 below = qint64(screen->arrChatMsg().size()) - visible.last().row() - 1;
        if (below >= 0 && quint64(below) <= m_unreadCount)
            setUnreadCount(quint64(below));
    }
    if (!m_isLoading && !m_isAllLoaded && table->contentOffset().y() < 1) {
        if (m_refreshSpinner)
            m_refreshSpinner->startAnimating();
        m_shouldLoad = true;
    }
}

void MessageContentDecorator::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    MessageDecorator::scrollViewWillBeginDragging(scrollView);
}

void MessageContentDecorator::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    MessageDecorator::scrollViewDidEndDecelerating(scrollView);
    if (m_shouldLoad && !scrollView->isTracking()) {
        m_shouldLoad = false;
        startLoading();
    }
}

void MessageContentDecorator::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    MessageDecorator::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (m_shouldLoad && !willDecelerate) {
        m_shouldLoad = false;
        startLoading();
    }
}

void MessageContentDecorator::scrollViewDidScrollToTop(UIScrollView* scrollView)
{
    MessageDecorator::scrollViewDidScrollToTop(scrollView);
    if (!m_isLoading && !m_isAllLoaded) {
        startLoading();
        m_shouldLoad = false;
    }
}

bool MessageContentDecorator::setAvatarImageViewCustomized(UIView*, const MsgBasePtr&)
{
    return false;
}

void MessageContentDecorator::avatarDidClickOnMessage(const MsgBasePtr& message)
{
    const auto users = UserInterface::singleton();
    if (!message || !users)
        return;
    // The sender's record names the home page; a sender without one opens nothing.
    const QPointer<MessageViewController> screen(controller());
    users->userInfoWithUid(message->fromUid, [screen](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                      const std::optional<platform::Error>&) {
        const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
            InterfaceFactory::kPersonalHomeInterface);
        if (!screen || !info || !homes)
            return;
        if (UIViewController* home = homes->createYbQXVwCtrlPeopleHome(info->uid(), info->name()))
            zq_pushViewController(screen, home, true);
    });
}

void MessageContentDecorator::appEnterForeground()
{
    resumeMessagesState();
}

void MessageContentDecorator::resumeMessagesState()
{
    // Visible message cells show their message's current send state again; the cells join
    // with the message cell.
}

void MessageContentDecorator::unreadButtonClick()
{
    setUnreadCount(0);
    if (MessageViewController* screen = controller())
        scrollsToBottom(screen->tableView(), true);
}

void MessageContentDecorator::setUnreadCount(quint64 count)
{
    if (count == m_unreadCount)
        return;
    m_unreadCount = count;
    if (m_unreadView)
        m_unreadView->setBadgeText(count ? QString::number(count) : QString());
    if (m_unreadContainerView)
        m_unreadContainerView->setHidden(count == 0);
}

void MessageContentDecorator::startLoading()
{
    // One page load at a time.
    if (m_isLoading)
        return;
    m_isLoading = true;
    if (m_refreshSpinner)
        m_refreshSpinner->startAnimating();
    downHistoryMsg();
}

void MessageContentDecorator::stopLoading()
{
    m_isLoading = false;
    if (m_refreshSpinner)
        m_refreshSpinner->stopAnimating();
    MessageViewController* screen = controller();
    if (m_isAllLoaded && screen && screen->tableView()->tableHeaderView())
        removeTableHeaderViewWithoutScroll(screen->tableView());
}

void MessageContentDecorator::firstLoadData()
{
    m_maxId = kNoMaxId;
    m_isLoading = true;
    if (MessageViewController* screen = controller(); screen && screen->imDecoratorController())
        screen->imDecoratorController()->didBeginLoadData();
    const qint64 pageSize = m_pageMessageCount;
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), guarded(weak, [weak, pageSize](MessageContentDecorator& self) {
        const QList<MsgBasePtr> page = self.loadLastMessages();
        const bool allLoaded = page.size() < pageSize;
        MsgDisplayList rows = buildRows(page);
        const quint64 oldest = page.isEmpty() ? 0 : page.last()->dbId;
        dispatch_async_counted(platform::DispatchQueue::main(), guarded(weak, [rows, allLoaded, oldest](MessageContentDecorator& self) {
            MessageViewController* screen = self.controller();
            if (!screen)
                return;
            UITableView* table = screen->tableView();
            if (allLoaded)
                self.m_isAllLoaded = true;
            if (rows.isEmpty()) {
                if (table->tableHeaderView())
                    removeTableHeaderViewWithoutScroll(table);
            } else {
                self.m_maxId = oldest;
                self.m_isLoading = false;
                screen->arrChatMsg() = rows;
                if (self.m_isAllLoaded && table->tableHeaderView())
                    removeTableHeaderViewWithoutScroll(table);
                table->reloadData();
                scrollsToBottom(table, false);
                self.checkAudioAndPicture(rows);
                self.checkMessageStatusCache(rows);
            }
            if (screen->imDecoratorController())
                screen->imDecoratorController()->didEndLoadData();
        }));
    }));
}

void MessageContentDecorator::downHistoryMsg()
{
    const quint64 before = m_maxId;
    const qint64 pageSize = m_pageMessageCount;
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), guarded(weak, [weak, before, pageSize](MessageContentDecorator& self) {
        const QList<MsgBasePtr> page = self.loadMessagesEarlierThan(before);
        const bool allLoaded = page.size() < pageSize;
        MsgDisplayList rows = buildRows(page);
        const quint64 oldest = page.isEmpty() ? before : page.last()->dbId;
        dispatch_async_counted(platform::DispatchQueue::main(), guarded(weak, [rows, allLoaded, oldest](MessageContentDecorator& self) {
            if (allLoaded)
                self.m_isAllLoaded = true;
            self.m_maxId = oldest;
            self.stopLoading();
            MessageViewController* screen = self.controller();
            if (!screen || rows.isEmpty())
                return;
            MsgDisplayList& list = screen->arrChatMsg();
            list = rows + list;
            reloadDataWithoutScroll(screen->tableView());
            self.checkAudioAndPicture(rows);
            self.checkMessageStatusCache(rows);
        }));
    }));
}

void MessageContentDecorator::checkBirthDayEgg(const QList<MsgBasePtr>& messages)
{
    // Runs on the loading queue: the screen is looked up on the main queue only, where it lives.
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    for (const MsgBasePtr& message : messages) {
        if (!message || message->isRead)
            continue;
        const QString text = message->decodeText.isEmpty() ? message->text : message->decodeText;
        platform::DispatchQueue::main()->async([weak, text] {
            const auto self = weak.lock();
            if (MessageViewController* screen = self ? self->controller() : nullptr)
                screen->ifCakeFallWithMsgStr(text);
        });
        message->isRead = true;
    }
}

void MessageContentDecorator::checkMessageStatusCache(const MsgDisplayList& rows)
{
    QList<MsgBasePtr> sending;
    for (const MsgDisplayItem& row : rows) {
        if (const auto* message = std::get_if<MsgBasePtr>(&row); message && *message
            && (*message)->sendStatus() == MsgBase::Sending)
            sending.append(*message);
    }
    if (sending.isEmpty())
        return;
    const platform::DispatchQueuePtr cacheQueue = sendCacheQueue();
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, sending, cacheQueue] {
        for (const MsgBasePtr& message : sending) {
            // While the screen lives only: once it went, the message is left as it is for the next
            // opening to look at.
            dispatch_async_counted(cacheQueue, guarded(weak, [weak, message](MessageContentDecorator& me) {
                if (const MsgBasePtr live = me.isExistInCache(message->dbId)) {
                    dispatch_async_counted(platform::DispatchQueue::main(), guarded(weak, [live](MessageContentDecorator& shown) {
                        shown.replaceWithCacheMessage(live);
                    }));
                    return;
                }
                // Nothing sends it any more: it failed, and stays failed after reopening.
                message->setSendStatus(MsgBase::Failed);
                message->updateToDb();
            }));
        }
    });
}

void MessageContentDecorator::replaceWithCacheMessage(const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    if (!screen || !message)
        return;
    for (MsgDisplayItem& row : screen->arrChatMsg()) {
        if (auto* current = std::get_if<MsgBasePtr>(&row); current && *current && (*current)->dbId == message->dbId) {
            row = message;
            screen->tableView()->reloadData();
            return;
        }
    }
}

void MessageContentDecorator::checkAudioAndPicture(const MsgDisplayList& rows)
{
    QList<MsgBasePtr> messages;
    for (const MsgDisplayItem& row : rows)
        if (const auto* message = std::get_if<MsgBasePtr>(&row); message && *message)
            messages.append(*message);
    for (const MsgBasePtr& message : messages)
        checkMessage(message);
}

void MessageContentDecorator::checkMessage(const MsgBasePtr& message)
{
    // The media kinds (voice, pictures, animated pictures, files) check their state here as
    // their handlers join the chains.
    if (!message)
        return;
    if (const auto voice = std::dynamic_pointer_cast<MessageContentAudio>(message->content)) {
        voice->checkAudioDownLoad({});
    } else if (const auto file = std::dynamic_pointer_cast<MessageContentFile>(message->content)) {
        // A file whose download runs shows that download's progress: the row takes its content.
        const std::shared_ptr<MessageContentFile> running = FileRequestNet::instance().cacheDownloadingFile(file->key);
        if (running && running != file) {
            message->content = running;
            if (MessageViewController* screen = controller())
                screen->tableView()->reloadData();
        }
    } else {
        checkPictureMessage(message);
    }
}

void MessageContentDecorator::addNewMessage(const MsgBasePtr& message)
{
    MessageViewController* screen = controller();
    if (!screen || !message)
        return;
    if (m_maxId == kNoMaxId)
        m_maxId = message->dbId;
    if (message->time() == 0)
        message->setTime(quint32(platform::Clock::shared().now().toSecsSinceEpoch()));

    MsgDisplayList& list = screen->arrChatMsg();
    const qsizetype before = list.size();
    list.append(message);
    bool timeRowAdded = false;
    const bool isGroup = std::dynamic_pointer_cast<GroupMsg>(message) != nullptr;
    if (list.size() == 1) {
        list.insert(0, MsgBaseUtil::timeRowText(message->time()));
        timeRowAdded = true;
    } else {
        const auto* previousRow = std::get_if<MsgBasePtr>(&list[list.size() - 2]);
        const MsgBasePtr previous = previousRow ? *previousRow : nullptr;
        const qint32 gap = previous ? qint32(message->time() - previous->time()) : kTimeRowGap + 1;
        if (gap > kTimeRowGap) {
            list.insert(list.size() - 1, MsgBaseUtil::timeRowText(message->time()));
            timeRowAdded = true;
        } else if (isGroup && previous && std::dynamic_pointer_cast<GroupMsg>(previous)
                   && previous->fromUid == message->fromUid) {
            if (previous->judgeMerge == 0) {
                previous->judgeMerge = 1;
                previous->isHaveNext = true;
                message->judgeMerge = 2;
            } else if (previous->judgeMerge >= 5) {
                previous->isHaveNext = false;
                message->judgeMerge = 0;
            } else {
                previous->isHaveNext = true;
                message->judgeMerge = previous->judgeMerge + 1;
            }
        }
    }

    UITableView* table = screen->tableView();
    const int messageRow = int(list.size() - 1);
    if (isGroup) {
        table->reloadData();
    } else {
        QList<NSIndexPath> paths;
        if (timeRowAdded)
            paths.append(NSIndexPath::indexPathForRow(messageRow - 1, 0));
        paths.append(NSIndexPath::indexPathForRow(messageRow, 0));
        table->insertRowsAtIndexPaths(paths, UITableViewRowAnimation::Bottom);
    }
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    const qsizetype lastVisible = visible.isEmpty() ? -1 : visible.last().row();
    // One's own message is always brought into sight: it is never news to count as unseen, even
    // when it is sent from a panel (a thank-you) while the list has not reached its end.
    if (message->isSendByMe || lastVisible >= before - 1 || table->contentInset().bottom > kKeyboardInset) {
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(messageRow, 0), UITableViewScrollPosition::Bottom, true);
        setUnreadCount(0);
    } else {
        setUnreadCount(std::min(m_unreadCount + 1, kUnreadCountLimit));
    }
    checkMessage(message);
}

void MessageContentDecorator::layoutAudioTelReceiverImageView()
{
    MessageViewController* screen = controller();
    if (!screen || !screen->iconAudioTelReceiver())
        return;
    ZqCommonNavigationHeader* header = screen->navigationHeader();
    const QRectF frame = header->headerView()->frame();
    UILabel* titleLabel = header->centerTitleLabel();
    const QFont font = titleLabel ? titleLabel->font() : QFont();
    const double titleWidth =
        NSStringSizeWithFont(titleLabel ? titleLabel->text() : QString(), font, QSizeF(1000, frame.height())).width();
    const double x = titleWidth > frame.width() ? frame.right() + 5
                                                : frame.left() + frame.width() / 2 + titleWidth / 2 + 2;
    screen->iconAudioTelReceiver()->setFrame(QRectF(x, gStatusBarOffset + 15, 8, 13));
}
