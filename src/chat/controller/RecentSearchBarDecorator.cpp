#include "chat/controller/RecentSearchBarDecorator.h"

#include "chat/controller/RecentHandler.h"
#include "chat/controller/RecentViewController.h"

#include "im/IMInterface.h"
#include "message/ChatMsgProcess.h"
#include "org/core/OrgInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "app_center/ApplicationCenterInteface.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPRequestErrors.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "platform/Analytics.h"
#include "platform/Bundle.h"
#include "platform/Services.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"

#include <QSet>

namespace {

const QString kUserCellIdentifier = QStringLiteral("searchResultCell");
const QString kSearchButtonCellIdentifier = QStringLiteral("SearchButtonCell");

// The conversation kinds a result row opens.
constexpr quint32 kPersonRow = 4000;
constexpr quint32 kGroupRow = 4001;
constexpr quint32 kSystemRow = 4002;
constexpr quint32 kApplicationRow = 4003;
constexpr quint32 kPublicServiceRow = 4004;
constexpr quint32 kPublicServiceOtherRow = 4005;

// The network-search row is the one text entry of the directory section.
bool isNetworkRow(const QVariant& entry)
{
    return entry.typeId() == QMetaType::QString;
}

std::shared_ptr<IMInterface> imInterface()
{
    return InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
}

std::shared_ptr<PersonalHomeInterfaceInstance> homes()
{
    return InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
}

} // namespace

RecentSearchBarDecorator::RecentSearchBarDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous)
    : RecentDecorator(controller, std::move(previous))
{
}

RecentSearchBarDecorator::~RecentSearchBarDecorator()
{
    if (m_searchController) {
        m_searchController->setDelegate(nullptr);
        m_searchController->setSearchResultsDataSource(nullptr);
        m_searchController->setSearchResultsDelegate(nullptr);
    }
    if (m_searchBar)
        m_searchBar->setDelegate(nullptr);
}

void RecentSearchBarDecorator::viewDidLoad()
{
    RecentDecorator::viewDidLoad();
    RecentViewController* list = controller();
    if (!list || list->isPspController())
        return;
    auto* bar = new UISearchBar(QRectF(0, 0, list->view()->bounds().width(), 44));
    bar->setDelegate(this);
    bar->setClipsToBounds(true);
    bar->setPlaceholder(platform::localizedString(QStringLiteral("RecentListView_search_Placeholder")));
    // One flat colour: held at the display's density, it shows the same at any size.
    bar->setBackgroundImage(UIImage::imageNamedAtDisplayDensity(QStringLiteral("friend_classified_bg.png")));
    bar->setBarTintColor(Qt::transparent);
    m_searchBar = bar;
    list->tableView()->setTableHeaderView(bar);

    m_searchController = std::make_unique<UISearchDisplayController>(bar, list);
    m_searchController->setDelegate(this);
    m_searchController->setSearchResultsDataSource(this);
    m_searchController->setSearchResultsDelegate(this);
    if (UITableView* results = m_searchController->searchResultsTableView()) {
        results->setTableFooterView(new UIView);
        results->setAutoresizingMask(UIViewAutoresizingFlag::None);
    }
}

void RecentSearchBarDecorator::viewWillDisappear(bool animated)
{
    RecentDecorator::viewWillDisappear(animated);
    if (m_searchController)
        m_searchController->setActive(false);
}

bool RecentSearchBarDecorator::shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(' '));
    if (cleaned.size() == text.size())
        return true;
    QString current = bar->text();
    current.replace(range.location, range.length, cleaned);
    bar->setText(current);
    bar->searchField()->setSelectedRange(NSRange{range.location + cleaned.size(), 0});
    return false;
}

void RecentSearchBarDecorator::searchBarCancelButtonClicked(UISearchBar* bar)
{
    LOG_INFO("--- searchBar Cancel Button click!");
    bar->setText(QString());
}

void RecentSearchBarDecorator::searchDisplayControllerDidBeginSearch(UISearchDisplayController* controller)
{
    if (const std::shared_ptr<platform::Analytics> analytics = platform::Services::analytics())
        analytics->event(QStringLiteral("聊天-搜索"));
    controller->searchBar()->setShowsCancelButton(true, true);
}

bool RecentSearchBarDecorator::shouldReloadTableForSearchString(UISearchDisplayController*, const QString& searchString)
{
    filterContentForSearchText(searchString);
    return true;
}

bool RecentSearchBarDecorator::shouldReloadTableForSearchScope(UISearchDisplayController*, int)
{
    filterContentForSearchText(m_searchBar ? m_searchBar->text() : QString());
    return true;
}

void RecentSearchBarDecorator::reloadResults()
{
    if (m_searchController && m_searchController->searchResultsTableView())
        m_searchController->searchResultsTableView()->reloadData();
}

QList<RecentInfoPtr> RecentSearchBarDecorator::getSearchRecentListByString(const QString& text) const
{
    QList<RecentInfoPtr> found;
    RecentViewController* list = controller();
    if (!list || text.isEmpty())
        return found;
    for (const RecentInfoPtr& row : list->recentMessages()) {
        const bool byName = !row->name.isEmpty() && row->name.contains(text, Qt::CaseSensitive);
        const bool byDetail = !row->strDetail.isEmpty() && row->strDetail.contains(text, Qt::CaseSensitive);
        if (byName || byDetail)
            found.append(row);
    }
    return found;
}

QVariantList RecentSearchBarDecorator::organizerEntries(const QList<RecentInfoPtr>& recent, const QList<qint64>& found,
                                                        const QString& networkRowText)
{
    QSet<quint64> partners;
    for (const RecentInfoPtr& row : recent)
        partners.insert(row->strUid.toULongLong());
    QVariantList entries;
    for (const qint64 uid : found) {
        if (!partners.contains(static_cast<quint64>(uid)))
            entries.append(QVariant::fromValue(static_cast<quint64>(uid)));
    }
    if (recent.size() + entries.size() <= kMostResultsWithNetworkRow)
        entries.append(networkRowText);
    return entries;
}

void RecentSearchBarDecorator::filterContentForSearchText(const QString& text)
{
    m_searchResultdic.reset();
    reloadResults();
    setSearchResultText(platform::localizedString(QStringLiteral("AddGroupViewController_showHUD_search")));
    const QList<RecentInfoPtr> recent = getSearchRecentListByString(text);
    const auto org = OrgInterface::singleton();
    if (!org)
        return;
    const quint64 generation = ++m_searchGeneration;
    const std::weak_ptr<RecentDecorator> weak = weak_from_this();
    org->searchOrgUserUids(text, [weak, generation, recent](const std::optional<QList<qint64>>& uids) {
        const auto self = std::static_pointer_cast<RecentSearchBarDecorator>(weak.lock());
        if (!self || self->m_searchGeneration != generation)
            return;
        SearchResults results;
        results.recent = recent;
        results.organizer = organizerEntries(recent, uids.value_or(QList<qint64>()),
                                             platform::localizedString(QStringLiteral("Net_Organize_Search_btn_title")));
        self->m_searchResultdic = results;
        self->reloadResults();
    });
}

void RecentSearchBarDecorator::setSearchResultText(const QString& text)
{
    if (!m_searchController || !m_searchController->searchResultsTableView())
        return;
    for (UIView* child : m_searchController->searchResultsTableView()->subviews())
        if (auto* label = dynamic_cast<UILabel*>(child))
            label->setText(text);
}

int RecentSearchBarDecorator::numberOfSectionsInTableView(UITableView*)
{
    return m_searchResultdic ? 2 : 0;
}

int RecentSearchBarDecorator::numberOfRowsInSection(UITableView*, int section)
{
    if (!m_searchResultdic)
        return 0;
    if (section == 0)
        return static_cast<int>(m_searchResultdic->recent.size());
    return section == 1 ? static_cast<int>(m_searchResultdic->organizer.size()) : 0;
}

qreal RecentSearchBarDecorator::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* RecentSearchBarDecorator::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 0 && m_searchResultdic && indexPath.row() < m_searchResultdic->recent.size()) {
        RecentHandler* rows = m_handler ? m_handler : (controller() ? controller()->handler() : nullptr);
        if (rows)
            if (UITableViewCell* cell = rows->cellRowForMessage(m_searchResultdic->recent.at(indexPath.row()), tableView))
                return cell;
        return new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("DefaultCell"));
    }
    const QVariant entry = m_searchResultdic ? m_searchResultdic->organizer.value(indexPath.row()) : QVariant();
    if (isNetworkRow(entry)) {
        UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kSearchButtonCellIdentifier);
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Subtitle, kSearchButtonCellIdentifier);
            cell->setBackgroundColor(Qt::transparent);
            cell->textLabel()->setTextColor(QColor(0x00, 0x9d, 0xda));
            cell->textLabel()->setFont(UIFont::systemFontOfSize(13));
            cell->detailTextLabel()->setTextColor(QColor(0x99, 0x99, 0x99));
            cell->detailTextLabel()->setFont(UIFont::boldSystemFontOfSize(11));
        }
        cell->textLabel()->setText(entry.toString());
        cell->detailTextLabel()->setText(QString());
        return cell;
    }
    auto* cell = dynamic_cast<RecentCell*>(tableView->dequeueReusableCellWithIdentifier(kUserCellIdentifier));
    if (!cell) {
        cell = new RecentCell(UITableViewCellStyle::Default, kUserCellIdentifier);
        cell->setBackgroundColor(Qt::transparent);
    }
    const quint64 uid = entry.toULongLong();
    cell->setCellDelegate(this);
    cell->setIndexPath(indexPath);
    cell->timeLabel()->setText(QString());
    cell->setNotifyNum(0);
    setAvatarWithUid(cell->avatar(), uid);
    cell->setQwUid(uid);
    setTextStyle(cell->nameLabel(), 0);
    setTextWithUid(cell->nameLabel(), uid);
    setTextStyle(cell->contentLabel(), 1);
    setTextWithUid(cell->contentLabel(), uid);
    return cell;
}

void RecentSearchBarDecorator::push(UIViewController* screen)
{
    RecentViewController* list = controller();
    UINavigationController* navigation = list ? list->navigationController() : nullptr;
    if (!screen)
        return;
    if (navigation)
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void RecentSearchBarDecorator::openUser(quint64 uid)
{
    if (uid == CurUserInfo::instance().qwUid()) {
        if (const auto home = homes())
            push(home->createYbQXVwCtrlPeopleHome(uid, QString()));
        return;
    }
    if (const auto im = imInterface())
        push(im->createChatController(uid, 0));
}

void RecentSearchBarDecorator::openConversation(const RecentInfoPtr& row)
{
    const auto im = imInterface();
    if (!im)
        return;
    switch (row->dwType) {
    case kPersonRow: push(im->createChatController(row->strUid.toULongLong(), 0)); break;
    case kGroupRow:
        if (ChatMsgProcess::isHeadLineMsg(row->strUid, static_cast<qint64>(CurUserInfo::instance().dwUnitId())))
            push(im->createSystemAnnouncementController(row->strUid));
        else
            push(im->createGroupChatController(row->strUid));
        break;
    case kSystemRow: push(im->createSystemMessageController()); break;
    case kApplicationRow: openRelevantAppMsgView(row); break;
    case kPublicServiceRow:
    case kPublicServiceOtherRow: push(im->createPublicMessageController(row->strUid.toULongLong())); break;
    default: break;
    }
}

void RecentSearchBarDecorator::openRelevantAppMsgView(const RecentInfoPtr& row)
{
    // The friend recommendation, gift box and birthday wishes screens come with their modules;
    // every other application opens its message screen.
    const auto apps = InterfaceFactory::factory().interfaceFor<ApplicationCenterInteface>(
        InterfaceFactory::kApplicationCenterInteface);
    if (apps)
        push(apps->createAppMsgControllerWithAppId(row->dwAppId, row->sAppCode));
}

void RecentSearchBarDecorator::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (!m_searchController || tableView != m_searchController->searchResultsTableView() || !m_searchResultdic)
        return;
    if (indexPath.section() == 1) {
        const QVariant entry = m_searchResultdic->organizer.value(indexPath.row());
        if (!entry.isValid())
            return;
        if (isNetworkRow(entry)) {
            netSearchUser(indexPath);
            return;
        }
        m_searchController->setActive(false);
        openUser(entry.toULongLong());
        return;
    }
    if (indexPath.section() != 0 || indexPath.row() >= m_searchResultdic->recent.size())
        return;
    const RecentInfoPtr row = m_searchResultdic->recent.at(indexPath.row());
    m_searchController->setActive(false);
    openConversation(row);
}

void RecentSearchBarDecorator::userfaceDidClickWithUid(quint64 uid)
{
    if (const auto home = homes())
        push(home->createYbQXVwCtrlPeopleHome(uid, QString()));
}

void RecentSearchBarDecorator::netSearchUser(const NSIndexPath& indexPath)
{
    if (!m_searchResultdic || !m_searchBar)
        return;
    ProgressHUDEx::instance().showMsg(QString(), true, 0);
    const QString keyword = m_searchBar->text();
    QSet<quint64> listed;
    for (const QVariant& entry : m_searchResultdic->organizer)
        if (!isNetworkRow(entry))
            listed.insert(entry.toULongLong());
    const quint64 generation = m_searchGeneration;
    const std::weak_ptr<RecentDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [weak, keyword, listed, generation,
                                                                                          indexPath] {
        const auto users = UserInterface::singleton();
        std::optional<platform::Error> error;
        const std::optional<QList<std::uint64_t>> found = users ? users->netSearchUserByKeyword(keyword, &error) : std::nullopt;
        QString message;
        QList<quint64> added;
        if (!found) {
            message = requestErrorDisplayMessage(error);
        } else {
            for (const std::uint64_t uid : *found)
                if (!listed.contains(uid) && !added.contains(uid))
                    added.append(uid);
            // Fills the user cache that the result cells read.
            for (const quint64 uid : added)
                users->userInfoFromNetSyncWithUid(uid, nullptr);
            if (added.isEmpty())
                message = platform::localizedString(QStringLiteral("Net_Organize_Search_label_alert_NoResult"));
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, message, added, generation, indexPath] {
            ProgressHUDEx::instance().hide(true);
            const auto self = std::static_pointer_cast<RecentSearchBarDecorator>(weak.lock());
            // A newer search has replaced the results the server search started from.
            if (!self || !self->m_searchResultdic || self->m_searchGeneration != generation)
                return;
            if (!added.isEmpty()) {
                QVariantList& organizer = self->m_searchResultdic->organizer;
                if (!organizer.isEmpty() && isNetworkRow(organizer.last()))
                    organizer.removeLast();
                for (const quint64 uid : added)
                    organizer.append(QVariant::fromValue(uid));
            }
            UITableView* results = self->m_searchController ? self->m_searchController->searchResultsTableView() : nullptr;
            if (!results)
                return;
            if (!message.isEmpty()) {
                if (UITableViewCell* cell = results->cellForRowAtIndexPath(indexPath)) {
                    if (cell->detailTextLabel())
                        cell->detailTextLabel()->setText(message);
                    cell->setNeedsLayout();
                }
            } else {
                results->reloadData();
            }
        });
    });
}
