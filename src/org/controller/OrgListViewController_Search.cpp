// The search mode of the organisation list: local matches per keystroke, then, under 40 of them,
// a row that asks the server for more people.
#include "org/controller/OrgListViewController.h"

#include "org/OrgInterfaceInstance.h"
#include "org/controller/detail/OrgListLink.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "org/store/OrgSearchResultInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/controller/ListSearch.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "user/core/UserInterface.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QDebug>
#include <QSet>

namespace {

const QString kServerSearchReuseIdentifier = QStringLiteral("SearchButtonCell");

QString serverSearchTitle()
{
    return platform::localizedString(QStringLiteral("Net_Organize_Search_btn_title"));
}

bool isServerSearchEntry(const QVariant& entry)
{
    return entry.typeId() == QMetaType::QString;
}

std::uint64_t uidOfEntry(const QVariant& entry)
{
    const auto result = entry.canConvert<OrgSearchResultInfoPtr>() ? entry.value<OrgSearchResultInfoPtr>() : nullptr;
    return result ? result->uid : 0;
}

QSet<std::uint64_t> listedUids(const QVariantList& entries)
{
    QSet<std::uint64_t> uids;
    for (const QVariant& entry : entries) {
        if (!isServerSearchEntry(entry))
            uids.insert(uidOfEntry(entry));
    }
    return uids;
}

std::shared_ptr<OrgInterfaceInstance> orgInterface()
{
    return InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
}

} // namespace

void OrgListViewController::createSearchCtrl()
{
    m_searchController = list_search::makeSearch(m_searchOrgBar.data(), this, m_searchResultLabel);
}

void OrgListViewController::releaseSearchCtrl()
{
    if (!m_searchController)
        return;
    list_search::detach(*m_searchController);
    m_searchController.reset();
    m_memberSearch.reset();
}

ZqBaseCellHandler* OrgListViewController::searchCellHandler()
{
    if (!m_searchCellHandler) {
        const auto org = orgInterface();
        m_searchCellHandler = org ? org->orgSearchCellHandlerWithController(this)
                                  : std::make_unique<ZqBaseCellHandler>(this, nullptr);
    }
    return m_searchCellHandler.get();
}

void OrgListViewController::setSearchResultText(const QString& text)
{
    if (m_searchResultLabel)
        m_searchResultLabel->setText(text);
}

QString OrgListViewController::searchResultText() const
{
    return m_searchResultLabel ? m_searchResultLabel->text() : QString();
}

void OrgListViewController::setSearchResults(const QVariantList& results)
{
    m_searchResultArray = results;
    if (m_searchResultLabel)
        m_searchResultLabel->setHidden(!results.isEmpty());
    if (m_searchController && m_searchController->searchResultsTableView())
        m_searchController->searchResultsTableView()->reloadData();
}

// --- Search bar and display ---

bool OrgListViewController::shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text)
{
    return list_search::shouldChangeTextWithoutBlanks(bar, range, text);
}

void OrgListViewController::searchBarCancelButtonClicked(UISearchBar* bar)
{
    qInfo().noquote() << "-----cancelButtonClicked";
    bar->setText(QString());
}

void OrgListViewController::searchDisplayControllerWillBeginSearch(UISearchDisplayController* /*controller*/)
{
    if (BaseOrgUpdateManager::instance()->isUpdatingUnit())
        endRefreshing();
    if (m_searchOrgBar)
        list_search::showCancelButton(m_searchOrgBar.data());
    // Ranked while the keyboard comes up, before the first keystroke.
    if (const auto org = orgInterface(); org && !m_memberSearch)
        m_memberSearch = org->prepareMemberSearch();
}

void OrgListViewController::searchDisplayControllerDidEndSearch(UISearchDisplayController* /*controller*/)
{
    // Answers still on their way belong to a search that has ended.
    ++m_searchGeneration;
    m_memberSearch.reset();
}

bool OrgListViewController::shouldReloadTableForSearchString(UISearchDisplayController* /*controller*/,
                                                             const QString& searchString)
{
    filterContentForSearchText(searchString);
    return true;
}

bool OrgListViewController::shouldReloadTableForSearchScope(UISearchDisplayController* /*controller*/,
                                                            int /*searchOption*/)
{
    filterContentForSearchText(m_searchOrgBar ? m_searchOrgBar->text() : QString());
    return true;
}

// --- Searches ---

void OrgListViewController::filterContentForSearchText(const QString& text)
{
    const std::uint64_t generation = ++m_searchGeneration;
    setSearchResults({});
    setSearchResultText(platform::localizedString(QStringLiteral("AddGroupViewController_showHUD_search")));
    auto show = [weak = std::weak_ptr<OrgListLink>(m_link), generation](const OrgInterfaceInstance::SearchResults& found) {
        const std::shared_ptr<OrgListLink> link = weak.lock();
        OrgListViewController* screen = link ? link->screen() : nullptr;
        if (!screen || screen->m_searchGeneration != generation)
            return;
        QVariantList results;
        for (const OrgSearchResultInfoPtr& result : found.value_or(QList<OrgSearchResultInfoPtr>()))
            results.append(QVariant::fromValue(result));
        if (results.size() < kServerSearchThreshold)
            results.append(serverSearchTitle());
        screen->setSearchResults(results);
    };
    if (const auto org = orgInterface())
        org->searchOrgByKeyWord(text, std::move(show));
    else
        show(std::nullopt);
}

void OrgListViewController::netSearchUser(const NSIndexPath& /*indexPath*/)
{
    ProgressHUDExtOverlay::instance().show(true);
    const std::uint64_t generation = m_searchGeneration;
    const QString keyword = m_searchOrgBar ? m_searchOrgBar->text() : QString();
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [weak = std::weak_ptr<OrgListLink>(m_link), generation, keyword,
                            known = listedUids(m_searchResultArray)] {
        QVariantList found;
        QString message;
        std::optional<platform::Error> error;
        const std::shared_ptr<UserInterface> users = UserInterface::singleton();
        const std::optional<QList<std::uint64_t>> uids = users ? users->netSearchUserByKeyword(keyword, &error)
                                                               : std::nullopt;
        if (error) {
            message = requestErrorDisplayMessage(error);
        } else {
            QSet<std::uint64_t> seen = known;
            for (const std::uint64_t uid : uids.value_or(QList<std::uint64_t>())) {
                if (seen.contains(uid))
                    continue;
                seen.insert(uid);
                auto result = std::make_shared<OrgSearchResultInfo>();
                result->uid = uid;
                result->nodeName = kServerSearchNodeName;
                found.append(QVariant::fromValue(result));
                // Names and avatars at hand for the rows; a failed fetch leaves what the cache has.
                std::optional<platform::Error> ignored;
                users->userInfoFromNetSyncWithUid(uid, &ignored);
            }
            if (found.isEmpty())
                message = platform::localizedString(QStringLiteral("Net_Organize_Search_label_alert_NoResult"));
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, generation, found, message] {
            ProgressHUDExtOverlay::instance().hide(true);
            const std::shared_ptr<OrgListLink> link = weak.lock();
            if (OrgListViewController* screen = link ? link->screen() : nullptr)
                screen->showServerSearchAnswer(generation, found, message);
        });
    });
}

void OrgListViewController::showServerSearchAnswer(std::uint64_t generation, const QVariantList& found,
                                                   const QString& message)
{
    // A later keystroke started another search; this answer is for text no longer shown.
    if (generation != m_searchGeneration)
        return;
    const int serverRow = int(m_searchResultArray.size()) - 1;
    if (serverRow < 0 || !isServerSearchEntry(m_searchResultArray.at(serverRow)))
        return; // another server search already answered
    // People listed since the request went out are not listed twice.
    const QSet<std::uint64_t> listed = listedUids(m_searchResultArray);
    QVariantList added;
    for (const QVariant& entry : found) {
        if (!listed.contains(uidOfEntry(entry)))
            added.append(entry);
    }
    if (!added.isEmpty()) {
        QVariantList results = m_searchResultArray;
        results.removeLast();
        results.append(added);
        setSearchResults(results);
        return;
    }
    UITableView* results = m_searchController ? m_searchController->searchResultsTableView() : nullptr;
    if (!results)
        return;
    if (message.isEmpty()) {
        results->reloadData();
        return;
    }
    if (UITableViewCell* cell = results->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(serverRow, 0))) {
        cell->detailTextLabel()->setText(message);
        cell->setNeedsLayout();
    }
}

// --- Result rows ---

UITableViewCell* OrgListViewController::searchCellForEntry(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& entry)
{
    if (!isServerSearchEntry(entry))
        return searchCellHandler()->cellForRowAtIndexPath(tableView, indexPath, entry);
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kServerSearchReuseIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Subtitle, kServerSearchReuseIdentifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->textLabel()->setTextColor(QColor(0x00, 0x9d, 0xda));
        cell->textLabel()->setFont(UIFont::systemFontOfSize(13));
        cell->detailTextLabel()->setTextColor(QColor(0x99, 0x99, 0x99));
        cell->detailTextLabel()->setFont(UIFont::boldSystemFontOfSize(11));
    }
    cell->textLabel()->setText(entry.toString());
    cell->detailTextLabel()->setText(QStringLiteral(""));
    return cell;
}

void OrgListViewController::didSelectSearchResult(UITableView* tableView, const NSIndexPath& indexPath,
                                                  const QVariant& entry)
{
    if (m_delegate && m_delegate->answersDidSelectedLeafWithUid()) {
        resignSearchBar();
        m_delegate->orgListViewDidSelectedLeafWithUid(uidOfEntry(entry));
        return;
    }
    searchCellHandler()->didSelectRowAtIndexPath(tableView, indexPath, entry);
}
