#include "app_center/msgcell/AppMsgViewController.h"

#include "app_center/AppUnitHelper.h"
#include "app_center/controller/AppSettingViewController.h"
#include "app_center/controller/SeparateAppSetViewController.h"
#include "app_center/msgcell/MessageTimeCell.h"
#include "app_center/net/AppMsgNet.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kTimeCellIdentifier = QStringLiteral("chattimecell");
const QString kDefaultCellIdentifier = QStringLiteral("DefaultCell");
const QColor kListColour(241, 239, 239);
const QColor kHeaderIconGrey(0x8a, 0x8a, 0x8a);

constexpr quint32 kJsonAppMsgType = 100;
constexpr quint32 kXmlAppMsgType = 101;

QDateTime timeOf(const ChatMsgPtr& message)
{
    return QDateTime::fromSecsSinceEpoch(message->time());
}

bool isTimeRow(const AppMsgViewController::Row& row)
{
    return std::holds_alternative<QDateTime>(row);
}

} // namespace

AppMsgViewController* AppMsgViewController::initWithAppId(std::uint32_t appId, const QString& appCode)
{
    return ZqBaseViewController::create<AppMsgViewController>(appId, appCode);
}

AppMsgViewController::AppMsgViewController(std::uint32_t appId, const QString& appCode) : m_appID(appId), m_sCode(appCode) {}

AppMsgViewController::~AppMsgViewController()
{
    m_observers.removeAllObservers();
    if (m_refreshFooterView)
        m_refreshFooterView->setDelegate(nullptr);
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    // The chain goes before the views its cells may still refer to.
    m_cellHandler.reset();
}

void AppMsgViewController::setCellHandler(std::unique_ptr<AppMsgCellHandler> handler)
{
    m_cellHandler = std::move(handler);
    if (m_cellHandler)
        m_cellHandler->setControllerForChain(this);
}

// --- Time rows ---

QList<AppMsgViewController::Row> AppMsgViewController::splitChatArray(const QList<ChatMsgPtr>& messages)
{
    QList<Row> rows;
    rows.reserve(messages.size() * 2);
    quint32 reference = 0;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const ChatMsgPtr& message = messages.at(i);
        if (!message)
            continue;
        // Unsigned on purpose: a message newer than the one above it wraps to a huge gap.
        if (rows.isEmpty() || quint32(reference - message->time()) > kTimeRowGapSeconds)
            rows.append(timeOf(message));
        reference = message->time();
        rows.append(message);
    }
    return rows;
}

ChatMsgPtr AppMsgViewController::messageAt(qsizetype index) const
{
    if (index < 0 || index >= m_arrChatMsg.size() || isTimeRow(m_arrChatMsg.at(index)))
        return nullptr;
    return std::get<ChatMsgPtr>(m_arrChatMsg.at(index));
}

void AppMsgViewController::doAddTimeSection()
{
    const ChatMsgPtr top = messageAt(0);
    if (!top)
        return;
    if (m_arrChatMsg.size() == 1) {
        m_arrChatMsg.prepend(timeOf(top));
        reloadTable();
        return;
    }
    // The partner is the next message down, past its time row.
    const ChatMsgPtr partner = isTimeRow(m_arrChatMsg.at(1)) ? messageAt(2) : messageAt(1);
    if (partner && quint32(top->time() - partner->time()) > kTimeRowGapSeconds) {
        m_arrChatMsg.prepend(timeOf(top));
        reloadTable();
    }
}

void AppMsgViewController::parseForScreen(const ChatMsgPtr& message) const
{
    ChatMsgProcess::parseAppMsg(message, m_appType);
}

// --- View life ---

void AppMsgViewController::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(kListColour);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

void AppMsgViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    m_appType = ChatMsgProcess::appTypeFromAppid(m_appID, m_sCode);
    m_bIsFirstViewLoaded = true;

    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    // The artwork is white, drawn for the old dark header; on the light header it takes the grey
    // of the header's other icons, as the application list's refresh button does.
    header->setupRightButtonNormalStateImage(imageWithTintColor(UIImage::imageNamed(QStringLiteral("topnav_more.png")), kHeaderIconGrey),
                                             UIImage::imageNamed(QStringLiteral("topnav_more_select.png")));

    const QSizeF size = view()->frame().size();
    m_tableView = new UITableView(QRectF(0, gNavigationHeaderHeight, size.width(), size.height() - gNavigationHeaderHeight),
                                  UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(kListColour);
    view()->addSubview(m_tableView);

    m_progressHUD = new HUDPanelView(view());
    view()->addSubview(m_progressHUD);
    view()->bringSubviewToFront(m_progressHUD);
    m_progressHUD->show(true);

    registerNotification();
}

void AppMsgViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    const QPointer<AppMsgViewController> self(this);
    const AppInfoPtr known = m_appInfo;
    const std::uint32_t appId = m_appID;
    const QString appCode = m_sCode;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [self, known, appId, appCode] {
        const AppInfoPtr found = known ? known : AppUnitHelper::getAppInfoByID(appId, appCode);
        // Sends what is still due; the rows are marked when the screen closes or a message is
        // acknowledged by itself.
        if (!AppMsgNet::netAckAppMsgWithAppId(appId, appCode))
            LOG_INFO("not every acknowledgement of the application %@/%@ reached the link; the next opening sends again", appId,
                     appCode);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, found] {
            if (!self || !self->isViewLoaded())
                return;
            if (!self->m_appInfo)
                self->m_appInfo = found;
            ZqCommonNavigationHeader* header = self->navigationHeader();
            header->setupTitle(self->m_appInfo ? self->m_appInfo->name
                                               : platform::localizedString(QStringLiteral("AppMsgViewController_lb_Title_UnknowApp")));
            if (UIButton* settings = header->rightButton())
                settings->setHidden(!self->m_appInfo);
            if (self->m_bIsFirstViewLoaded)
                self->loadData();
        });
    });
}

void AppMsgViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    if (isClosing())
        modifyCurRecentList();
}

void AppMsgViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (isClosing())
        prepareDismissViewController();
}

void AppMsgViewController::didReceiveMemoryWarning()
{
    ZqBaseViewController::didReceiveMemoryWarning();
    if (!isViewLoaded())
        unregisterNotification();
}

// --- Pages ---

void AppMsgViewController::loadData()
{
    m_minId = kMinIdUnset;
    if (m_isLoading)
        return;
    m_isLoading = true;
    const QPointer<AppMsgViewController> self(this);
    const std::uint32_t appId = m_appID;
    const QString appCode = m_sCode;
    const quint32 appType = m_appType;
    dispatch_async_counted(platform::DispatchQueue::global(), [self, appId, appCode, appType] {
        const QList<ChatMsgPtr> messages = MsgDao::instance().getLastAppMsgs(appId, appCode, kPageSize);
        quint64 lowest = kMinIdUnset;
        for (const ChatMsgPtr& message : messages) {
            ChatMsgProcess::parseAppMsg(message, appType);
            lowest = std::min(lowest, message->dbId);
        }
        QList<Row> rows = splitChatArray(messages);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, rows = std::move(rows), lowest] {
            if (!self)
                return;
            self->m_isLoading = false;
            self->m_bIsFirstViewLoaded = false;
            if (self->m_progressHUD)
                self->m_progressHUD->hide(true);
            if (!rows.isEmpty()) {
                self->m_minId = lowest;
                self->m_arrChatMsg = rows;
            }
            self->reloadTable();
        });
    });
}

void AppMsgViewController::downHistoryMsg()
{
    if (m_isLoading)
        return;
    m_isLoading = true;
    const QPointer<AppMsgViewController> self(this);
    const std::uint32_t appId = m_appID;
    const QString appCode = m_sCode;
    const quint32 appType = m_appType;
    const quint64 below = m_minId;
    dispatch_async_counted(platform::DispatchQueue::global(), [self, appId, appCode, appType, below] {
        MsgDao& store = MsgDao::instance();
        quint64 from = below;
        if (from == kMinIdUnset) {
            // An empty screen starts from the newest message.
            const ChatMsgPtr newest = store.getLastAppMsg(appId, appCode);
            from = (newest ? newest->dbId : 0) + 1;
        }
        const QList<ChatMsgPtr> messages = store.getAppMsgEarlierThan(appId, appCode, from, kPageSize);
        for (const ChatMsgPtr& message : messages)
            ChatMsgProcess::parseAppMsg(message, appType);
        QList<Row> rows = splitChatArray(messages);
        const quint64 lowest = messages.isEmpty() ? from : messages.last()->dbId;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, rows = std::move(rows), lowest] {
            if (!self)
                return;
            self->m_isLoading = false;
            if (self->m_refreshFooterView && self->m_tableView)
                self->m_refreshFooterView->zqRefreshScrollViewDataSourceDidFinishedLoading(self->m_tableView);
            self->m_minId = lowest;
            if (rows.isEmpty())
                return;
            self->m_arrChatMsg.append(rows);
            self->reloadTable();
        });
    });
}

void AppMsgViewController::reloadTable()
{
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    setFooterView();
}

void AppMsgViewController::setFooterView()
{
    if (!m_tableView)
        return;
    const qreal top = std::max(m_tableView->contentSize().height(), m_tableView->frame().height());
    const QRectF frame(0, top, m_tableView->frame().width(), view()->frame().height());
    if (m_refreshFooterView && m_refreshFooterView->superview()) {
        m_refreshFooterView->setFrame(frame);
        return;
    }
    m_refreshFooterView = new YbQXRefreshTableFooterView(frame);
    m_refreshFooterView->setDelegate(this);
    m_tableView->addSubview(m_refreshFooterView);
}

// --- Settings ---

void AppMsgViewController::rightHeaderButtonClick(UIButton* /*button*/)
{
    if (!m_appInfo)
        return;
    UIViewController* settings = nullptr;
    if (m_appType == kSeparateAppSettingsType) {
        auto* separate = ZqBaseViewController::create<SeparateAppSetViewController>();
        separate->setAppInfo(m_appInfo);
        settings = separate;
    } else {
        auto* general = ZqBaseViewController::create<AppSettingViewController>();
        general->setAppInfo(m_appInfo);
        settings = general;
    }
    zq_pushViewController(this, settings, true);
}

// --- Events ---

void AppMsgViewController::registerNotification()
{
    // Removing the observers waits for a running handler, and the screen removes them first
    // when it goes, so the handler may use the screen on the posting queue.
    auto handler = [this](const platform::Notification& notification) { handleNotify(notification); };
    m_observers.addObserverExt(QString::number(AppMsgNet::kAppMsgArrivedEvent), handler);
    m_observers.addObserverExt(QString::number(MsgDao::kAppMessagesDeletedEvent), handler);
}

void AppMsgViewController::unregisterNotification()
{
    m_observers.removeAllObservers();
}

void AppMsgViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    if (event->dwTypeCode() == AppMsgNet::kAppMsgArrivedEvent) {
        onRecvAppMsg(event->exData().value<ChatMsgPtr>());
    } else if (event->dwTypeCode() == MsgDao::kAppMessagesDeletedEvent) {
        const QPointer<AppMsgViewController> self(this);
        const QVariantMap detail = event->exData().toMap();
        dispatch_async_counted(platform::DispatchQueue::main(), [self, detail] {
            if (self)
                self->onAllAppMsgDeleted(detail);
        });
    }
}

void AppMsgViewController::onRecvAppMsg(const ChatMsgPtr& message)
{
    // The screen's pair is fixed at creation, so the test can run on the posting queue.
    if (!message || (message->type != kJsonAppMsgType && message->type != kXmlAppMsgType) || message->appId != m_appID ||
        message->appCode != m_sCode)
        return;
    const QPointer<AppMsgViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [self, message] {
        if (!self)
            return;
        const ChatMsgPtr oldest = self->messageAt(self->m_arrChatMsg.size() - 1);
        if (!self->m_arrChatMsg.isEmpty() && !(oldest && oldest->dbId < message->dbId))
            return;
        self->parseForScreen(message);
        if (self->m_minId == kMinIdUnset)
            self->m_minId = message->dbId;
        self->m_arrChatMsg.prepend(message);
        self->reloadTable();
        self->doAddTimeSection();

        // The user is looking at it: acknowledged (and read) at once, off the main thread.
        const quint64 rowId = message->dbId;
        const std::uint32_t appId = self->m_appID;
        const QString appCode = self->m_sCode;
        dispatch_async_counted(platform::DispatchQueue::global(), [rowId, appId, appCode] {
            if (!AppMsgNet::AckAppMsgWithId(rowId, appId, appCode))
                LOG_INFO("message %@ of the application %@/%@ is read, not acknowledged: the next opening sends again", rowId,
                         appId, appCode);
        });
    });
}

void AppMsgViewController::onAllAppMsgDeleted(const QVariantMap& detail)
{
    if (detail.value(QStringLiteral("appid")).toUInt() != m_appID || detail.value(QStringLiteral("appcode")).toString() != m_sCode)
        return;
    m_arrChatMsg.clear();
    reloadTable();
}

// --- Closing ---

void AppMsgViewController::modifyCurRecentList()
{
    const ChatMsgPtr last = messageAt(m_arrChatMsg.size() - 1);
    if (!last)
        return;
    UiNotification event = UiNotification::initWithCode(kAppMsgScreenClosedEvent, 200);
    event.setExData(QVariant::fromValue(last));
    event.postNotification();
}

void AppMsgViewController::prepareDismissViewController()
{
    updateMsgStatus();
    unregisterNotification();
    if (m_refreshFooterView)
        m_refreshFooterView->setDelegate(nullptr);
    m_refreshFooterView = nullptr;
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        delete m_tableView;
        m_tableView = nullptr;
    }
}

void AppMsgViewController::updateMsgStatus()
{
    const std::uint32_t appId = m_appID;
    const QString appCode = m_sCode;
    dispatch_async_counted(platform::DispatchQueue::global(), [appId, appCode] { MsgDao::instance().setAllAppMsgRead(appId, appCode); });
}

// --- Table ---

int AppMsgViewController::numberOfRowsInSection(UITableView* /*tableView*/, int /*section*/)
{
    return int(m_arrChatMsg.size());
}

qreal AppMsgViewController::heightForRowAtIndexPath(UITableView* /*tableView*/, const NSIndexPath& indexPath)
{
    if (indexPath.row() < 0 || indexPath.row() >= m_arrChatMsg.size())
        return 0;
    if (isTimeRow(m_arrChatMsg.at(indexPath.row())))
        return kTimeRowHeight;
    const ChatMsgPtr message = messageAt(indexPath.row());
    return m_cellHandler && message ? m_cellHandler->cellHeightForMessage(message) : 0;
}

UITableViewCell* AppMsgViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const qsizetype index = indexPath.row();
    if (index >= 0 && index < m_arrChatMsg.size() && isTimeRow(m_arrChatMsg.at(index)))
        return timeCellWithDate(std::get<QDateTime>(m_arrChatMsg.at(index)));
    const ChatMsgPtr message = messageAt(index);
    if (message && m_cellHandler) {
        if (UITableViewCell* cell = m_cellHandler->cellRowForMessage(message, tableView))
            return cell;
    }
    LOG_ERROR("返回默认的cell%@", message ? QStringLiteral("message %1 (type %2, application %3/%4)")
                                            .arg(message->dbId)
                                            .arg(message->type)
                                            .arg(message->appId)
                                            .arg(message->appCode)
                                      : QString());
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kDefaultCellIdentifier);
    return cell ? cell : new UITableViewCell(UITableViewCellStyle::Default, kDefaultCellIdentifier);
}

MessageTimeCell* AppMsgViewController::timeCellWithDate(const QDateTime& date)
{
    auto* cell = m_tableView ? dynamic_cast<MessageTimeCell*>(m_tableView->dequeueReusableCellWithIdentifier(kTimeCellIdentifier)) : nullptr;
    if (!cell)
        cell = new MessageTimeCell(UITableViewCellStyle::Default, kTimeCellIdentifier);
    if (m_appType == kDarkTimeRowsType) {
        cell->setTimeCellType(MessageTimeCell::DateWithoutTime);
        cell->setTimeCellTextLabelBackgroundStyle(MessageTimeCell::DarkRoundedBackground);
    }
    cell->setDate(date);
    return cell;
}

void AppMsgViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const ChatMsgPtr message = messageAt(indexPath.row());
    if (!message)
        return; // a time row
    if (m_cellHandler)
        m_cellHandler->didSelectRow(message);
    if (tableView)
        tableView->deselectRowAtIndexPath(indexPath, true);
}

// --- Scrolling ---

void AppMsgViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_refreshFooterView)
        m_refreshFooterView->zqRefreshScrollViewDidScroll(scrollView);
}

void AppMsgViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool /*willDecelerate*/)
{
    if (m_refreshFooterView && scrollView->contentOffset().y() > 0)
        m_refreshFooterView->zqRefreshScrollViewDidEndDragging(scrollView);
}
