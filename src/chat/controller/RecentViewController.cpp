#include "chat/controller/RecentViewController.h"

#include "chat/controller/AddressBookMakers.h"
#include "chat/controller/ChatRecentHandler.h"
#include "chat/controller/RecentMessages.h"
#include "chat/controller/detail/RecentRows.h"
#include "chat/view/RecentCell.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "im/service/IMService.h"
#include "message/GroupMsg.h"
#include "message/db/RecentDao.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"

#include "platform/Bundle.h"
#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr qreal kTabBarHeight = 49;

// The empty-list picture with its line of text under it, centred in `frame`.
UIView* makeEmptyView(const QRectF& frame)
{
    auto* empty = new UIView(frame);
    empty->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    const UIImage image = UIImage::imageNamedAtDisplayDensity(QStringLiteral("haveNoMsg_Icon.png")); // drawn at its own size
    const QSizeF size = image.size();
    const qreal top = (frame.height() - size.height()) / 2 - 25;
    auto* picture = new UIImageView(QRectF((frame.width() - size.width()) / 2, top, size.width(), size.height()));
    picture->setImage(image);
    picture->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin);
    empty->addSubview(picture);
    auto* label = new UILabel(QRectF(0, top + size.height() + 8, frame.width(), 25));
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(Qt::gray);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    label->setText(platform::localizedString(QStringLiteral("RecentListView_lb_Msg_No")));
    label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    empty->addSubview(label);
    return empty;
}

// Each group row's last known group message id, for the group logins; the rows then let go of
// their group message, which only served this.
QHash<QString, quint64> takeGroupMessageIds(const QList<RecentInfoPtr>& rows)
{
    QHash<QString, quint64> ids;
    for (const RecentInfoPtr& row : rows) {
        if (row->dwType != RecentInfo::GroupRow)
            continue;
        if (const auto* message = dynamic_cast<const GroupMsg*>(row->msg.get()); message && message->qwMsgId != 0 && !message->strGid.isEmpty())
            ids.insert(message->strGid, message->qwMsgId);
        row->updateMessage(nullptr);
    }
    return ids;
}

// What the handlers read to name a row, copied before the main thread holds it.
struct RowKeys {
    RecentInfoPtr row; // the list's own, not read off the main thread
    quint32 type = 0;
    QString key;
    quint32 appId = 0;
    QString appCode;
};

QList<RowKeys> keysOf(const QList<RecentInfoPtr>& rows)
{
    QList<RowKeys> keys;
    keys.reserve(rows.size());
    for (const RecentInfoPtr& row : rows)
        keys.append({row, row->dwType, row->strUid, row->dwAppId, row->sAppCode});
    return keys;
}

// Each row paired with a fresh copy of its kind and keys, for the chain to fill off the main
// thread (never a row the main thread holds).
using RowAndCopy = std::pair<RecentInfoPtr, RecentInfoPtr>;
QList<RowAndCopy> copiesOf(const QList<RowKeys>& rows)
{
    QList<RowAndCopy> copies;
    copies.reserve(rows.size());
    for (const RowKeys& keys : rows) {
        auto copy = std::make_shared<RecentInfo>();
        copy->dwType = keys.type;
        copy->strUid = keys.key;
        copy->dwAppId = keys.appId;
        copy->sAppCode = keys.appCode;
        copies.append({keys.row, copy});
    }
    return copies;
}

QList<RecentInfoPtr> copiesIn(const QList<RowAndCopy>& pairs)
{
    QList<RecentInfoPtr> copies;
    copies.reserve(pairs.size());
    for (const auto& pair : pairs)
        copies.append(pair.second);
    return copies;
}

// Lets the copies of a load go on a background queue, once the main thread has taken what they
// read: freeing thousands of them there would hold up its next frame. The list's own rows are
// let go of here.
void releaseInBackground(QList<RowAndCopy> pairs)
{
    if (pairs.isEmpty())
        return;
    for (RowAndCopy& pair : pairs)
        pair.first.reset();
    platform::DispatchQueue::global(platform::QueuePriority::Background)->async([copies = std::move(pairs)] {});
}

// The chain's unread counts, read on another queue while the load reads its rows.
struct CountsReadAhead {
    std::shared_ptr<platform::DispatchGroup> reading = platform::DispatchGroup::create();
    std::shared_ptr<RecentHandler::UnreadCounts> counts = std::make_shared<RecentHandler::UnreadCounts>();

    explicit CountsReadAhead(std::shared_ptr<RecentHandler> handler)
    {
        reading->async(platform::DispatchQueue::global(platform::QueuePriority::High),
                       [handler = std::move(handler), counts = counts] { *counts = handler->readUnreadCountsAhead(); });
    }

    // Waits for the counts, then sets them on the rows.
    void setOn(const QList<RecentInfoPtr>& rows) const
    {
        reading->wait();
        (*counts)(rows);
    }
};

// The group rows past the first `firstScreen` rows, apart from the others (in order).
std::pair<QList<RecentInfoPtr>, QList<RecentInfoPtr>> laterGroupRowsApart(const QList<RecentInfoPtr>& rows,
                                                                           qsizetype firstScreen)
{
    std::pair<QList<RecentInfoPtr>, QList<RecentInfoPtr>> apart;
    for (qsizetype i = 0; i < rows.size(); ++i)
        (i >= firstScreen && rows.at(i)->dwType == RecentInfo::GroupRow ? apart.second : apart.first).append(rows.at(i));
    return apart;
}

} // namespace

RecentViewController::RecentViewController() = default;

RecentViewController::~RecentViewController()
{
    // The search lets go of the table's header and its results before the table goes, and so do
    // the cells made ahead and never shown.
    m_searchComponent.reset();
    m_preparedCells.clear();
    // The table goes first, with its cells (their observations end) and the header cell.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
        delete m_tableView;
    }
    if (!m_headerCellShown)
        delete m_headerCell;
}

bool RecentViewController::showsRowType(quint32 type) const
{
    return !m_isPspController || type == RecentInfo::PublicServiceRow;
}

void RecentViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    // The list lives under its container's header; only the folder has one of its own.
    if (!m_isPspController)
        return;
    navigationHeader()->setupTitle(QStringLiteral("订阅号"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void RecentViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    buildViews();
    loadHistoryData();
    // The main thread waits for the stored rows: it makes the first screen's cells meanwhile.
    if (!m_isPspController) {
        platform::DispatchQueue::main()->async([self = QPointer<RecentViewController>(this)] {
            if (self)
                self->prepareFirstScreenCells();
        });
    }
    if (m_decorator)
        m_decorator->viewDidLoad();
}

void RecentViewController::prepareFirstScreenCells()
{
    if (!m_tableView)
        return;
    const auto screenRows = qsizetype(std::ceil(m_tableView->bounds().height() / kRowHeight));
    const qsizetype wanted = screenRows - qsizetype(m_tableView->visibleCells().size());
    // One-to-one rows are most of a list; another kind makes its own cells as before.
    while (qsizetype(m_preparedCells.size()) < wanted) {
        std::unique_ptr<RecentCell> cell(recent_rows::makeRecentCell(ChatRecentHandler::kReuseIdentifier));
        setUpSwipeButtons(cell.get());
        // Laid out at a row's size now: placed in the table, it lays out only what its texts move.
        cell->setFrame(QRectF(0, 0, m_tableView->bounds().width(), kRowHeight));
        cell->layoutIfNeeded();
        m_preparedCells.push_back(std::move(cell));
    }
}

RecentCell* RecentViewController::takePreparedCell(const QString& identifier)
{
    const auto found = std::find_if(m_preparedCells.begin(), m_preparedCells.end(),
                                    [&](const std::unique_ptr<RecentCell>& cell) { return cell->reuseIdentifier() == identifier; });
    if (found == m_preparedCells.end())
        return nullptr;
    RecentCell* cell = found->release();
    m_preparedCells.erase(found);
    return cell;
}

void RecentViewController::buildViews()
{
    const QRectF bounds = view()->bounds();
    const qreal top = m_isPspController ? gNavigationHeaderHeight : 0;
    // The list stands above the tab bar; the folder covers the screen below its header.
    const qreal bottom = m_isPspController ? 0 : kTabBarHeight;
    m_emptyView = makeEmptyView(QRectF(0, top, bounds.width(), std::max<qreal>(bounds.height() - top - bottom, 0)));
    view()->addSubview(m_emptyView);

    m_tableView = new UITableView(QRectF(0, top, bounds.width(), bounds.height() - top), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setBackgroundColor(Qt::transparent);
    // No separator lines after the last row.
    m_tableView->setTableFooterView(new UIView(QRectF()));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    // The header views' cell, kept for the list's life.
    m_headerCell = new UITableViewCell(UITableViewCellStyle::Default, kHeaderCellIdentifier);
    m_headerCell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_headerCell->setBackgroundColor(Qt::transparent);
    if (m_isPspController)
        return;
    if (const auto& makeSearch = AddressBookMakers::installed().makeSearchHeader)
        m_searchComponent = makeSearch(this);
    if (UISearchBar* bar = m_searchComponent ? m_searchComponent->searchBar() : nullptr) {
        bar->setFrame(QRectF(0, 0, bounds.width(), kSearchBarHeight));
        m_tableView->setTableHeaderView(bar);
    }
}

void RecentViewController::hideKeyboard()
{
    UISearchBar* bar = m_searchComponent ? m_searchComponent->searchBar() : nullptr;
    if (bar && bar->isFirstResponder())
        bar->resignFirstResponder();
}

void RecentViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    if (m_decorator)
        m_decorator->viewWillAppear(animated);
}

void RecentViewController::viewDidAppear(bool animated)
{
    m_curSelectUid = QStringLiteral("");
    ZqBaseViewController::viewDidAppear(animated);
    if (m_decorator)
        m_decorator->viewDidAppear(animated);
}

void RecentViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    if (m_decorator)
        m_decorator->viewWillDisappear(animated);
}

void RecentViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (m_decorator)
        m_decorator->viewDidDisappear(animated);
}

void RecentViewController::leftHeaderButtonClick(UIButton* button)
{
    // Leaving the folder turns off the red dot of its row in the list.
    platform::UserDefaults::standardUserDefaults().setBool(false, kPublicRecentRedDotIsShow);
    if (m_decorator)
        m_decorator->leftHeaderButtonClick(button);
    ZqBaseViewController::leftHeaderButtonClick(button);
}

void RecentViewController::rightHeaderButtonClick(UIButton* button)
{
    if (m_decorator)
        m_decorator->rightHeaderButtonClick(button);
}

void RecentViewController::loadHistoryData()
{
    if (m_isHistoryLoaded)
        return;
    m_isHistoryLoaded = true;
    // The folder shows rows the list's IM link has nothing to do with: only the list allows
    // and opens the connection (a live link must not be opened again).
    const bool opensConnection = !m_isPspController;
    const QPointer<RecentViewController> self(this); // read on the main queue only
    const std::weak_ptr<RecentHandler> weakHandler = m_handler;
    const std::shared_ptr<im::IMService> service = im::IMService::instance();
    // The handlers may wait for the user cache, the database and the network: never on the
    // main thread. Counted, so that a logout waits for the load.
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::High), [=] {
        std::shared_ptr<RecentHandler> handler = weakHandler.lock();
        // The badges show their total at once: every row's count is set before the rows go.
        const std::optional<CountsReadAhead> counts = handler ? std::make_optional<CountsReadAhead>(handler) : std::nullopt;
        // Sorted here, in display order, so that the first screen's rows are the first ones.
        QList<RecentInfoPtr> rows = RecentDao::instance().getAllRecentInfoUnsorted();
        sortRecentMessages(rows);
        const qsizetype namedFirst = std::min(rows.size(), ChatRecentHandler::kRowsReadAtOnce);
        // A group row's send state, and the group's resume point for the IM link, come from the
        // group's newest message, one look-up per group: the groups past the first screen are
        // read once the rows are on their way to the main thread, which lays them out meanwhile.
        const auto [readNow, laterGroups] = laterGroupRowsApart(rows, namedFirst);
        for (const RecentInfoPtr& row : laterGroups)
            row->storedStatus = RecentInfo::StoredStatus::Unknown;
        if (handler) {
            for (qsizetype i = 0; i < namedFirst; ++i)
                handler->updateUserInfo(rows.at(i));
            counts->setOn(rows);
            handler->updateMessageStatus(readNow);
        }
        QHash<QString, quint64> groupIds = takeGroupMessageIds(readNow);
        const QList<RowKeys> namedLater = keysOf(rows.mid(namedFirst));
        dispatch_async_counted(platform::DispatchQueue::main(), [self, rows] {
            if (!self)
                return;
            self->m_recentMessages = rows;
            // They come sorted; a time changed on the way is put in order here.
            if (!isRecentMessagesSorted(self->m_recentMessages))
                sortRecentMessages(self->m_recentMessages);
            self->reloadTable();
        });
        QList<RowAndCopy> laterStates = copiesOf(keysOf(laterGroups));
        if (handler && !laterStates.isEmpty()) {
            const QList<RecentInfoPtr> copies = copiesIn(laterStates);
            handler->updateMessageStatus(copies);
            groupIds.insert(takeGroupMessageIds(copies));
        }
        if (opensConnection)
            service->setGroupMsgIdDic(groupIds);
        // The chain goes back too: it belongs to the list and never ends on this queue.
        dispatch_async_counted(platform::DispatchQueue::main(), [self, laterStates = std::move(laterStates), service,
                                                                 opensConnection, weakHandler, namedLater,
                                                                 handler = std::move(handler)]() mutable {
            if (self)
                self->takeLateStates(laterStates);
            releaseInBackground(std::move(laterStates));
            if (opensConnection) {
                // The only place that allows the IM connection: every group's resume point is known.
                service->setCanConnect(true);
                service->onLogin();
            }
            if (self && self->m_decorator)
                self->m_decorator->historyDataDidLoad();
            if (!self || namedLater.isEmpty())
                return;
            // The other names at the default priority, started once the first screen is laid
            // out, so that they do not take a core from its drawing.
            dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                                   [self, weakHandler, namedLater = std::move(namedLater)] {
                std::shared_ptr<RecentHandler> laterHandler = weakHandler.lock();
                if (!laterHandler)
                    return;
                QList<RowAndCopy> named = copiesOf(namedLater);
                for (const auto& pair : named)
                    laterHandler->updateUserInfo(pair.second);
                // The chain goes back with the names, to end on the main queue if it must.
                dispatch_async_counted(platform::DispatchQueue::main(), [self, named = std::move(named),
                                                                         laterHandler = std::move(laterHandler)]() mutable {
                    if (self)
                        self->takeLateNames(named);
                    releaseInBackground(std::move(named));
                });
            });
        });
    });
}

void RecentViewController::takeLateStates(const QList<std::pair<RecentInfoPtr, RecentInfoPtr>>& read)
{
    // A row that took a newer message meanwhile keeps the state it follows.
    for (const auto& [row, copy] : read) {
        auto unknown = RecentInfo::StoredStatus::Unknown;
        if (!row->storedStatus.compare_exchange_strong(unknown, RecentInfo::StoredStatus::Known))
            continue;
        row->msgDBId = copy->msgDBId;
        // Observed: a cell shown of the row follows it.
        row->sendStatus = copy->sendStatus.load();
    }
}

void RecentViewController::takeLateNames(const QList<std::pair<RecentInfoPtr, RecentInfoPtr>>& named)
{
    QSet<const RecentInfo*> changed;
    for (const auto& [row, copy] : named) {
        if (!row->name.isEmpty() || copy->name.isEmpty())
            continue;
        row->name = copy->name;
        row->dwSysAvatar = copy->dwSysAvatar;
        row->groupImsType = copy->groupImsType;
        changed.insert(row.get());
    }
    if (changed.isEmpty() || !m_tableView)
        return;
    // The other rows' cells take the names when they are made.
    QList<NSIndexPath> shown;
    for (const NSIndexPath& path : m_tableView->indexPathsForVisibleRows()) {
        if (path.section() == rowsSection() && path.row() < m_recentMessages.size()
            && changed.contains(m_recentMessages.at(path.row()).get()))
            shown.append(path);
    }
    if (!shown.isEmpty())
        m_tableView->reloadRowsAtIndexPaths(shown, UITableViewRowAnimation::None);
}

// MARK: header views

void RecentViewController::addTableHeaderView(UIView* view)
{
    if (!view)
        return;
    m_headerViewCaches.removeAll(QPointer<UIView>(view));
    m_headerViewCaches.append(view);
    reloadTableHeaderView();
}

void RecentViewController::removeTableHeaderView(UIView* view)
{
    if (!view || !m_headerViewCaches.removeAll(QPointer<UIView>(view)))
        return;
    view->removeFromSuperview();
    reloadTableHeaderView();
}

void RecentViewController::reloadTableHeaderView()
{
    m_headerViewCaches.removeAll(QPointer<UIView>());
    if (!m_headerCell)
        return;
    qreal height = 0;
    for (const QPointer<UIView>& view : std::as_const(m_headerViewCaches)) {
        QRectF frame = view->frame();
        frame.moveTop(height);
        view->setFrame(frame);
        m_headerCell->contentView()->addSubview(view);
        height += frame.height();
    }
    m_headerCell->setFrame(QRectF(0, 0, view()->bounds().width(), height));
    m_tableView->reloadData();
}

// MARK: table

int RecentViewController::rowsSection() const
{
    return m_headerViewCaches.isEmpty() ? 0 : 1;
}

int RecentViewController::numberOfSectionsInTableView(UITableView*)
{
    return rowsSection() + 1;
}

int RecentViewController::numberOfRowsInSection(UITableView*, int section)
{
    if (section != rowsSection())
        return 1;
    // The empty view behind the table shows while there is no conversation.
    if (m_emptyView)
        m_emptyView->setAlpha(m_recentMessages.isEmpty() ? 1 : 0);
    return int(m_recentMessages.size());
}

qreal RecentViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.section() != rowsSection())
        return m_headerCell ? m_headerCell->frame().height() : 0;
    return kRowHeight;
}

UITableViewCell* RecentViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() != rowsSection()) {
        // The table pools the header cell between reloads: take it back from there.
        if (UITableViewCell* pooled = tableView->dequeueReusableCellWithIdentifier(kHeaderCellIdentifier))
            return pooled;
        m_headerCellShown = true;
        return m_headerCell;
    }
    const RecentInfoPtr& row = m_recentMessages.at(indexPath.row());
    UITableViewCell* cell = conversationCell(row);
    auto* swipe = dynamic_cast<SwipeTableViewCell*>(cell);
    if (!swipe)
        return cell;
    setUpSwipeButtons(swipe);
    const QList<UIButton*>& buttons = swipe->rightUtilityButtons();
    if (buttons.size() == 2) {
        buttons.at(0)->setTitle(row->stickTime != 0 ? QStringLiteral("取消置顶") : QStringLiteral("置顶会话"), UIControlStateFlag::Normal);
        buttons.at(1)->setTitle(QStringLiteral("移除会话"), UIControlStateFlag::Normal);
    }
    swipe->hideUtilityButtonsAnimated(false);
    return swipe;
}

void RecentViewController::setUpSwipeButtons(SwipeTableViewCell* cell)
{
    if (cell->delegate())
        return;
    cell->setRightUtilityButtons(rightButtons());
    cell->setDelegate(this);
    cell->setContainingTableView(m_tableView);
}

UITableViewCell* RecentViewController::conversationCell(const RecentInfoPtr& row)
{
    UITableViewCell* cell = nullptr;
    if (m_handler) {
        // In the list the first subscription row stands for the folder.
        cell = !m_isPspController && row->dwType == RecentInfo::PublicServiceRow
                   ? m_handler->cellRowForPspMessage(row, m_tableView)
                   : m_handler->cellRowForMessage(row, m_tableView);
    }
    if (cell)
        return cell;
    LOG_ERROR("返回默认的cell %@", platform::format("%u:%@", row->dwType, row->strUid));
    if (UITableViewCell* reused = m_tableView->dequeueReusableCellWithIdentifier(kDefaultCellIdentifier))
        return reused;
    return new SwipeTableViewCell(UITableViewCellStyle::Default, kDefaultCellIdentifier);
}

bool RecentViewController::canEditRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    return indexPath.section() == rowsSection();
}

NSIndexPath RecentViewController::willSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    // The header cell takes no taps.
    return indexPath.section() == rowsSection() ? indexPath : NSIndexPath();
}

void RecentViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() != rowsSection() || indexPath.row() >= m_recentMessages.size())
        return;
    const RecentInfoPtr row = m_recentMessages.at(indexPath.row());
    m_curSelectUid = row->strUid;
    if (m_handler)
        m_handler->didSelectRow(row);
    tableView->deselectRowAtIndexPath(indexPath, true);
}

QList<SwipeTableViewCell::UtilityButton> RecentViewController::rightButtons()
{
    return {{QColor::fromRgbF(0.78f, 0.78f, 0.80f), QStringLiteral("消息置顶")},
            {QColor::fromRgbF(1.0f, 0.231f, 0.188f), QStringLiteral("删除")}};
}
