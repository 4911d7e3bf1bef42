#include "org/address_book/controller/AddrBookSearchComponent.h"

#include "org/OrgInterfaceInstance.h"
#include "org/store/OrgSearchResultInfo.h"
#include "org/view/AddressBookColors.h"

#include "find_friend/AddFriendMainFactory.h"
#include "group/core/GroupInterface.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/view/SearchLocalPublicCellHandler.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/ListSearch.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/DispatchGroup.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <algorithm>
#include <typeinfo>

namespace {

constexpr qreal kNoResultTop = 60;
constexpr qreal kNoResultLineHeight = 15;
constexpr qreal kAddFriendWidth = 200;
constexpr qreal kAddFriendHeight = 40;
constexpr qreal kAddFriendTop = 200;

// Appends the handler after the chain's last link; the first one becomes the head.
void appendHandler(std::unique_ptr<ZqBaseCellHandler>& head, std::unique_ptr<ZqBaseCellHandler> handler)
{
    if (!handler)
        return;
    if (!head) {
        head = std::move(handler);
        return;
    }
    ZqBaseCellHandler* last = head.get();
    while (last->nextHandler())
        last = last->nextHandler();
    last->setNextHandler(std::move(handler));
}

UILabel* noResultLine(qreal top, qreal width, const QString& text)
{
    auto* line = new UILabel(QRectF(0, top, width, kNoResultLineHeight));
    line->setFont(UIFont::systemFontOfSize(15));
    line->setTextColor(QColor(0x4b, 0x4b, 0x4b));
    line->setTextAlignment(NSTextAlignment::Center);
    line->setBackgroundColor(Qt::transparent);
    line->setText(text);
    return line;
}

} // namespace

// What the four searches of one run found; each search writes only its own member.
struct AddrBookSearchComponent::RunResults {
    quint64 generation = 0;
    QList<FriendSearchResultInfoPtr> friends;
    QList<OrgSearchResultInfoPtr> org;
    QList<GroupInfoPtr> groups;
    QList<QVariantMap> accounts;
};

AddrBookSearchComponent::AddrBookSearchComponent(UIViewController* controller) : m_controller(controller)
{
    m_searchBar = new UISearchBar(QRectF(0, 0, controller->view()->bounds().width(), kSearchBarHeight));
    m_searchBar->setDelegate(this);
    m_searchBar->setClipsToBounds(true);
    m_searchBar->setPlaceholder(platform::localizedString(QStringLiteral("AddrBook_search_Placeholder")));
    m_searchBar->setTintColor(Qt::white);
    m_searchBar->setBarTintColor(Qt::white);

    m_searchController = std::make_unique<UISearchDisplayController>(m_searchBar, controller);
    m_searchController->setDelegate(this);
    m_searchController->setSearchResultsDelegate(this);
    m_searchController->setSearchResultsDataSource(this);
    if (UITableView* results = m_searchController->searchResultsTableView()) {
        results->setTableFooterView(new UIView());
        results->setAutoresizingMask({});
        results->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    }
}

AddrBookSearchComponent::~AddrBookSearchComponent()
{
    if (m_searchController)
        list_search::detach(*m_searchController);
    m_searchController.reset();
    if (m_searchBar)
        m_searchBar->setDelegate(nullptr);
}

ZqBaseCellHandler* AddrBookSearchComponent::searchCellHandler()
{
    if (m_searchCellHandler)
        return m_searchCellHandler.get();
    InterfaceFactory& registry = InterfaceFactory::factory();
    if (const auto org = registry.interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface))
        appendHandler(m_searchCellHandler, org->orgSearchCellHandlerWithController(m_controller));
    if (const auto sns = SNSInterfaceInstance::singleton())
        appendHandler(m_searchCellHandler,
                      std::unique_ptr<ZqBaseCellHandler>(sns->friendSearchCellHandlerWithController(m_controller)));
    if (const auto groups = GroupInterface::singleton())
        appendHandler(m_searchCellHandler,
                      std::unique_ptr<ZqBaseCellHandler>(groups->groupSearchCellHandlerWithController(m_controller)));
    appendHandler(m_searchCellHandler, SearchLocalPublicCellHandler::initWithController(m_controller, nullptr));
    return m_searchCellHandler.get();
}

void AddrBookSearchComponent::filterContentForSearchText(const QString& text)
{
    // The modules are looked up here, on the main thread; the searches only read their stores.
    InterfaceFactory& registry = InterfaceFactory::factory();
    const auto sns = SNSInterfaceInstance::singleton();
    const auto org = registry.interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
    const auto groups = GroupInterface::singleton();
    const auto accounts = PublicSrvManager::instance();

    auto results = std::make_shared<RunResults>();
    results->generation = ++m_generation;
    const auto global = platform::DispatchQueue::global(platform::QueuePriority::Default);
    const auto group = platform::DispatchGroup::create();
    group->async(global, [results, sns, text] {
        if (sns)
            results->friends = sns->searchFriendByKeyWord(text).value_or(QList<FriendSearchResultInfoPtr>());
    });
    group->async(global, [results, org, text] {
        if (org)
            results->org = org->searchOrgByKeyWord(text).value_or(QList<OrgSearchResultInfoPtr>());
    });
    group->async(global, [results, groups, text] {
        if (groups)
            results->groups = groups->searchGroupListByKeyWord(text).value_or(QList<GroupInfoPtr>());
    });
    group->async(global, [results, accounts, text] {
        if (accounts)
            results->accounts = accounts->searchPublicListFromLocalizedByKeyWord(text);
    });
    const std::weak_ptr<bool> alive = m_alive;
    group->notify(platform::DispatchQueue::main(), [this, alive, results] {
        if (alive.expired())
            return;
        mergeResults(*results);
    });
}

void AddrBookSearchComponent::mergeResults(const RunResults& results)
{
    ++m_finishedRuns;
    // Two runs may overlap; only the newest one's hits are shown.
    if (results.generation != m_generation)
        return;

    QList<OrgSearchResultInfoPtr> org = results.org;
    for (const FriendSearchResultInfoPtr& found : results.friends) {
        const auto same = std::find_if(org.cbegin(), org.cend(),
                                       [&](const OrgSearchResultInfoPtr& person) { return person && person->uid == found->uid; });
        if (same != org.cend())
            org.removeAll(*same);
    }

    m_searchResultArray.clear();
    for (const FriendSearchResultInfoPtr& found : results.friends)
        m_searchResultArray.append(QVariant::fromValue(found));
    for (const OrgSearchResultInfoPtr& person : org)
        m_searchResultArray.append(QVariant::fromValue(person));
    for (const GroupInfoPtr& group : results.groups)
        m_searchResultArray.append(QVariant::fromValue(group));
    for (const QVariantMap& account : results.accounts)
        m_searchResultArray.append(account);

    UITableView* table = m_searchController->searchResultsTableView();
    if (table)
        table->reloadData();
    if (m_searchResultArray.isEmpty() && table) {
        // The table's own "no results" line gives way to the panel.
        for (UIView* child : table->subviews()) {
            if (typeid(*child) == typeid(UILabel))
                static_cast<UILabel*>(child)->setText(QString());
        }
    }
    showNoResultView(m_searchResultArray.isEmpty());
}

void AddrBookSearchComponent::showNoResultView(bool show)
{
    UITableView* table = m_searchController->searchResultsTableView();
    if (!show) {
        if (m_noResultView)
            m_noResultView->setHidden(true);
        return;
    }
    if (!table)
        return;
    if (!m_noResultView) {
        const qreal width = table->bounds().width();
        m_noResultView = new UIView(QRectF(QPointF(0, 0), table->bounds().size()));
        m_noResultView->setBackgroundColor(addressBookColors().cell);
        UILabel* first = noResultLine(kNoResultTop, width,
                                      platform::localizedString(QStringLiteral("AddrBook_search_NoResult_Title")));
        m_noResultView->addSubview(first);
        m_noResultView->addSubview(noResultLine(first->frame().bottom(), width,
                                                platform::localizedString(QStringLiteral("AddrBook_search_NoResult_Detail"))));
        auto* addFriend =
            new UIButton(UIButtonType::Custom, QRectF((width - kAddFriendWidth) / 2, kAddFriendTop, kAddFriendWidth, kAddFriendHeight));
        addFriend->setTitle(platform::localizedString(QStringLiteral("AddrBook_search_NoResult_AddFriend")),
                            UIControlStateFlag::Normal);
        addFriend->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        addFriend->titleLabel()->setFont(UIFont::systemFontOfSize(18));
        const UIImage background = UIImage::imageNamed(QStringLiteral("common_sure_button_bg.png"));
        addFriend->setBackgroundImage(background, UIControlStateFlag::Normal);
        addFriend->setBackgroundImage(background, UIControlStateFlag::Highlighted);
        addFriend->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { openAddFriend(); });
        m_noResultView->addSubview(addFriend);
        table->addSubview(m_noResultView);
    }
    m_noResultView->setHidden(false);
    table->bringSubviewToFront(m_noResultView);
}

void AddrBookSearchComponent::openAddFriend()
{
    const auto factory = AddFriendMainFactory::current();
    if (UIViewController* hub = factory ? factory->createAddFriendMainViewController() : nullptr)
        zq_pushViewController(m_controller, hub, true);
}

void AddrBookSearchComponent::searchBarCancelButtonClicked(UISearchBar* searchBar)
{
    searchBar->setText(QString());
}

void AddrBookSearchComponent::searchDisplayControllerWillBeginSearch(UISearchDisplayController*)
{
    // Ranked while the keyboard comes up, before the first keystroke.
    const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
    if (org && !m_memberSearch)
        m_memberSearch = org->prepareMemberSearch();
}

void AddrBookSearchComponent::searchDisplayControllerDidEndSearch(UISearchDisplayController*)
{
    m_memberSearch.reset();
}

bool AddrBookSearchComponent::shouldReloadTableForSearchString(UISearchDisplayController*, const QString& searchString)
{
    filterContentForSearchText(searchString);
    return true;
}

QVariant AddrBookSearchComponent::hitAt(const NSIndexPath& indexPath) const
{
    return m_searchResultArray.value(indexPath.row());
}

int AddrBookSearchComponent::numberOfRowsInSection(UITableView*, int)
{
    return int(m_searchResultArray.size());
}

qreal AddrBookSearchComponent::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    ZqBaseCellHandler* handler = searchCellHandler();
    return handler ? handler->heightForRowAtIndexPath(tableView, indexPath, hitAt(indexPath)) : 0;
}

UITableViewCell* AddrBookSearchComponent::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    ZqBaseCellHandler* handler = searchCellHandler();
    UITableViewCell* cell = handler ? handler->cellForRowAtIndexPath(tableView, indexPath, hitAt(indexPath)) : nullptr;
    if (!cell) {
        cell = tableView->dequeueReusableCellWithIdentifier(kDefaultCellIdentifier);
        if (!cell)
            cell = new UITableViewCell(UITableViewCellStyle::Default, kDefaultCellIdentifier);
    }
    return cell;
}

void AddrBookSearchComponent::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() < 0 || indexPath.row() >= m_searchResultArray.size())
        return;
    if (ZqBaseCellHandler* handler = searchCellHandler())
        handler->didSelectRowAtIndexPath(tableView, indexPath, hitAt(indexPath));
}
