#include "public_service/view/PublicSearchComponent.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/view/PublicSearchComponentCell.h"
#include "public_service/view/PublicSrvListViewController.h"

#include "ui_framework/category/UISearchBar_MethodExt.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"

#include <algorithm>

namespace {

// The display texts of the accounts' newest stored messages ("" for none). Background queue.
QHash<QString, QString> newestMessageTexts(const QList<PublicSrvInfo>& accounts)
{
    QHash<QString, QString> texts;
    for (const PublicSrvInfo& info : accounts) {
        const PublicSrvMsgPtr last = PublicSrvDao::instance().getLastPSPMsgByPspid(info.pspid);
        texts.insert(info.pspid, last ? last->decodeText : QString());
    }
    return texts;
}

} // namespace

PublicSearchComponent::PublicSearchComponent(PublicSrvListViewController* controller) : m_controller(controller)
{
    UICollectionView* collection = controller->publicCollectionView();
    const QRectF below = collection->frame();
    m_searchBar = new UISearchBar(QRectF(0, below.y(), controller->view()->bounds().width(), kSearchBarHeight));
    m_searchBar->setClipsToBounds(true);
    m_searchBar->setPlaceholder(platform::localizedString(QStringLiteral("Public_search_Placeholder")));
    m_searchBar->setTintColor(Qt::white);
    // One flat colour: held at the display's density, it shows the same at any size.
    changeSearchBarBackground(m_searchBar, UIImage::imageNamedAtDisplayDensity(QStringLiteral("friend_classified_bg.png")));
    m_searchBar->setBarTintColor(Qt::transparent);
    m_searchBar->setDelegate(this);
    collection->setFrame(below.adjusted(0, kSearchBarHeight, 0, 0));
    controller->view()->addSubview(m_searchBar);

    m_searchController = std::make_unique<UISearchDisplayController>(m_searchBar, controller);
    m_searchController->setDelegate(this);
    m_searchController->setSearchResultsDataSource(this);
    m_searchController->setSearchResultsDelegate(this);
    if (UITableView* results = m_searchController->searchResultsTableView()) {
        results->setTableFooterView(new UIView());
        results->setAutoresizingMask({});
    }
}

PublicSearchComponent::~PublicSearchComponent()
{
    if (m_searchController) {
        m_searchController->setDelegate(nullptr);
        if (UITableView* results = m_searchController->searchResultsTableView()) {
            results->setDataSource(nullptr);
            results->setDelegate(nullptr);
        }
        m_searchController->setSearchResultsDataSource(nullptr);
        m_searchController->setSearchResultsDelegate(nullptr);
    }
    m_searchController.reset();
    if (m_searchBar)
        m_searchBar->setDelegate(nullptr);
}

void PublicSearchComponent::searchBarCancelButtonClicked(UISearchBar* searchBar)
{
    searchBar->setText(QString());
}

bool PublicSearchComponent::shouldReloadTableForSearchString(UISearchDisplayController*, const QString& searchString)
{
    m_searchResultArray = PublicSrvManager::matchPublicListByKeyWord(m_controller->publicEntries(), searchString.trimmed());
    m_lastMessageDic.clear();
    if (!m_searchResultArray.isEmpty()) {
        loadLastMessages(m_searchResultArray, [this] {
            if (UITableView* results = m_searchController->searchResultsTableView())
                results->reloadData();
        });
    }
    return true;
}

void PublicSearchComponent::loadLastMessages(const QList<PublicSrvInfo>& accounts, std::function<void()> done)
{
    const std::weak_ptr<bool> alive = m_alive;
    dispatch_async_counted(platform::DispatchQueue::global(), [this, alive, accounts, done = std::move(done)] {
        const QHash<QString, QString> texts = newestMessageTexts(accounts);
        dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, texts, done] {
            if (alive.expired())
                return;
            // Only for accounts still among the matches: a later text may have replaced them.
            for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
                const bool matched = std::any_of(m_searchResultArray.cbegin(), m_searchResultArray.cend(),
                                                 [&](const PublicSrvInfo& info) { return info.pspid == it.key(); });
                if (matched)
                    m_lastMessageDic.insert(it.key(), it.value());
            }
            done();
        });
    });
}

int PublicSearchComponent::numberOfRowsInSection(UITableView*, int)
{
    return int(m_searchResultArray.size());
}

qreal PublicSearchComponent::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return PublicSearchComponentCell::kHeight;
}

UITableViewCell* PublicSearchComponent::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<PublicSearchComponentCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new PublicSearchComponentCell(UITableViewCellStyle::Default, kCellIdentifier);
    const PublicSrvInfo info = m_searchResultArray.value(indexPath.row());
    // No logo action in this search: a tap on the logo does nothing.
    cell->setJumpToPublicInfo({});
    const auto known = m_lastMessageDic.constFind(info.pspid);
    cell->show(info, known != m_lastMessageDic.constEnd() ? known.value() : QString(), QString());
    if (known == m_lastMessageDic.constEnd()) {
        const QPointer<PublicSearchComponentCell> row(cell);
        const QString pspid = info.pspid;
        loadLastMessages({info}, [this, row, pspid] {
            if (row && row->pspInfo().pspid == pspid) {
                row->publicMsgLabel()->setText(m_lastMessageDic.value(pspid));
                row->setNeedsLayout();
            }
        });
    }
    return cell;
}

void PublicSearchComponent::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() < 0 || indexPath.row() >= m_searchResultArray.size())
        return;
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (UIViewController* chat = im ? im->createPublicMessageController(m_searchResultArray[indexPath.row()].pspidNumber()) : nullptr)
        zq_pushViewController(m_controller, chat, true);
}
