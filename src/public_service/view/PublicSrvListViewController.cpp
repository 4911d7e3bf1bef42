#include "public_service/view/PublicSrvListViewController.h"

#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/view/PublicAddViewController.h"
#include "public_service/view/PublicCollectionReusableView.h"
#include "public_service/view/PublicSearchComponent.h"
#include "public_service/view/PublicSrvInfoViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"
#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kCampusServicesType = 6;
constexpr std::uint64_t kClubActivitiesType = 7;
constexpr double kSectionInset = 20;

} // namespace

PublicSrvListViewController::PublicSrvListViewController() = default;

PublicSrvListViewController* PublicSrvListViewController::initWithFrame(const QRectF& frame)
{
    auto* screen = ZqBaseViewController::create<PublicSrvListViewController>();
    screen->view()->setFrame(frame);
    return screen;
}

PublicSrvListViewController::~PublicSrvListViewController()
{
    m_observers.removeAllObservers();
    m_searchComponent.reset();
    if (m_publicCollectionView) {
        m_publicCollectionView->setDelegate(nullptr);
        m_publicCollectionView->setDataSource(nullptr);
    }
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
    if (m_unsubscribeAlert)
        m_unsubscribeAlert->setDelegate(nullptr);
}

void PublicSrvListViewController::initData()
{
    ZqBaseViewController::initData();
    m_publicEntries.clear();
}

void PublicSrvListViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    // The info screen returns here after an unfollow: it finds this screen by this name.
    setObjectName(PublicSrvInfoViewController::kListScreenName);
    initSubViews();
    loadFromStore([](PublicSrvListViewController& screen) { screen.firstLoadFinished(); });
    observeEvents();
}

void PublicSrvListViewController::initSubViews()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_PublicSrv")));
    header->setupLeftButtonWithDefaultImage();
    const UIImage add = UIImage::imageNamed(QStringLiteral("topnav_add.png"));
    header->setupRightButtonNormalStateImage(add, add);

    const QRectF bounds = view()->bounds();
    auto layout = std::make_unique<UICollectionViewFlowLayout>();
    layout->setItemSize(kTileSize);
    layout->setScrollDirection(UICollectionViewScrollDirection::Vertical);
    layout->setSectionInset({kSectionInset, kSectionInset, kSectionInset, kSectionInset});
    // Three tiles fill a row.
    layout->setMinimumInteritemSpacing((bounds.width() - 2 * kSectionInset - 3 * kTileSize.width()) / 2);
    layout->setHeaderReferenceSize(QSizeF(bounds.width(), kSectionHeaderHeight));
    m_publicCollectionView = new UICollectionView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight), std::move(layout));
    m_publicCollectionView->setBackgroundColor(Qt::white);
    m_publicCollectionView->setAlwaysBounceVertical(true);
    m_publicCollectionView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_publicCollectionView->registerClass(PublicCollectionViewCell::kReuseIdentifier, [] { return new PublicCollectionViewCell(); });
    m_publicCollectionView->registerClassForSupplementaryViewOfKind(UICollectionElementKindSectionHeader,
                                                                    PublicCollectionReusableView::kReuseIdentifier,
                                                                    [] { return new PublicCollectionReusableView(); });
    m_publicCollectionView->setDataSource(this);
    m_publicCollectionView->setDelegate(this);
    view()->addSubview(m_publicCollectionView);

    const QRectF list = m_publicCollectionView->bounds();
    m_refreshHeaderView = new YbQXRefreshTableHeaderView(QRectF(0, -list.height(), list.width(), list.height()));
    m_refreshHeaderView->setDelegate(this);
    m_refreshHeaderView->lastUpdatedLabel()->setHidden(true);
    m_publicCollectionView->addSubview(m_refreshHeaderView);

    m_searchComponent = std::make_unique<PublicSearchComponent>(this);
}

// MARK: categories

QString PublicSrvListViewController::getPublicRegTypeNameWithRegType(std::uint64_t regtype)
{
    switch (regtype) {
    case kCampusServicesType:
        return kCampusServices;
    case kClubActivitiesType:
        return kClubActivities;
    default:
        return kColourfulLife;
    }
}

PublicSrvListViewController::Categories PublicSrvListViewController::splitPublicInfoWithCategory(const QList<PublicSrvInfo>& entries)
{
    Categories categories;
    for (const PublicSrvInfo& info : entries) {
        const QString title = getPublicRegTypeNameWithRegType(info.regtype);
        if (!categories.lists.count(title))
            categories.titles << title;
        categories.lists[title].append(info);
    }
    return categories;
}

void PublicSrvListViewController::insertPublicInfoIntoDictionary(const PublicSrvInfo& info)
{
    const QString title = getPublicRegTypeNameWithRegType(info.regtype);
    if (!m_publicInfoDictionary.count(title))
        m_categoryTitles << title;
    m_publicInfoDictionary[title].append(info);
}

void PublicSrvListViewController::deletePublicSrvInfo()
{
    if (!m_deletePublicInfo)
        return;
    const QString pspid = m_deletePublicInfo->pspid;
    const QString title = getPublicRegTypeNameWithRegType(m_deletePublicInfo->regtype);
    m_deletePublicInfo.reset();
    const auto samePspid = [&](const PublicSrvInfo& info) { return info.pspid == pspid; };
    if (const auto it = std::find_if(m_publicEntries.begin(), m_publicEntries.end(), samePspid); it != m_publicEntries.end())
        m_publicEntries.erase(it);
    const auto list = m_publicInfoDictionary.find(title);
    if (list == m_publicInfoDictionary.end())
        return;
    if (const auto it = std::find_if(list->second.begin(), list->second.end(), samePspid); it != list->second.end())
        list->second.erase(it);
    if (list->second.isEmpty()) {
        m_publicInfoDictionary.erase(list);
        m_categoryTitles.removeAll(title);
    }
}

QList<PublicSrvInfo> PublicSrvListViewController::publicInfosInCategory(const QString& title) const
{
    const auto it = m_publicInfoDictionary.find(title);
    return it != m_publicInfoDictionary.end() ? it->second : QList<PublicSrvInfo>();
}

bool PublicSrvListViewController::isPSPInfoExitInLocal(const PublicSrvInfo& info) const
{
    return std::any_of(m_publicEntries.cbegin(), m_publicEntries.cend(),
                       [&](const PublicSrvInfo& listed) { return listed.pspid == info.pspid; });
}

const PublicSrvInfo* PublicSrvListViewController::infoAt(const NSIndexPath& path) const
{
    if (path.section() < 0 || path.section() >= m_categoryTitles.size())
        return nullptr;
    const auto it = m_publicInfoDictionary.find(m_categoryTitles[path.section()]);
    if (it == m_publicInfoDictionary.end() || path.item() < 0 || path.item() >= it->second.size())
        return nullptr;
    return &it->second[path.item()];
}

// MARK: loading

void PublicSrvListViewController::loadFromStore(std::function<void(PublicSrvListViewController&)> apply)
{
    const QPointer<PublicSrvListViewController> guard(this);
    dispatch_async_counted(global_serial_queue(), [guard, apply = std::move(apply)] {
        const QList<PublicSrvInfo> entries = PublicSrvManager::instance()->getPublicListFromLocalized();
        const Categories categories = splitPublicInfoWithCategory(entries);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, apply, entries, categories] {
            if (!guard)
                return;
            // Edit mode pointed at a tile of the old list.
            guard->collectionViewEndEditing();
            guard->m_publicEntries = entries;
            guard->m_categoryTitles = categories.titles;
            guard->m_publicInfoDictionary = categories.lists;
            apply(*guard);
        });
    });
}

void PublicSrvListViewController::firstLoadFinished()
{
    if (!m_publicEntries.isEmpty()) {
        removeTipsMessage();
        m_publicCollectionView->reloadData();
        return;
    }
    switch (PublicSrvManager::instance()->synchronizeStatus()) {
    case PublicSrvManager::Synchronized:
        showTipsMessage(kNoAccounts);
        break;
    case PublicSrvManager::SynchronizeFailed:
    case PublicSrvManager::Synchronizing:
        removeTipsMessage();
        break;
    case PublicSrvManager::NotSynchronized:
        showTipsMessage(kFetching);
        // Its end ("SynchronizeListFinished") reloads this screen.
        dispatch_async_counted(global_serial_queue(),
                               [] { PublicSrvManager::instance()->synchronizePublicListFromNetWorkAndLogin(); });
        break;
    }
}

void PublicSrvListViewController::handleSynchronizeListFinishedNotification()
{
    loadFromStore([](PublicSrvListViewController& screen) {
        screen.m_publicCollectionView->reloadData();
        if (screen.m_publicEntries.isEmpty())
            screen.showTipsMessage(kNoAccounts);
        else
            screen.removeTipsMessage();
    });
}

void PublicSrvListViewController::trigerRefreshPublicListFromNetWork()
{
    m_isLoading = true;
    const QPointer<PublicSrvListViewController> guard(this);
    dispatch_async_counted(global_serial_queue(), [guard] {
        PublicSrvManager::instance()->synchronizePublicListFromNetWorkAndLogin();
        dispatch_async_counted(platform::DispatchQueue::main(), [guard] {
            if (!guard)
                return;
            guard->m_isLoading = false;
            guard->m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(guard->m_publicCollectionView);
        });
    });
}

void PublicSrvListViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    if (!m_isLoading)
        trigerRefreshPublicListFromNetWork();
}

bool PublicSrvListViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_isLoading;
}

void PublicSrvListViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView == m_publicCollectionView && m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(scrollView);
}

void PublicSrvListViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool)
{
    if (scrollView == m_publicCollectionView && m_refreshHeaderView && scrollView->contentOffset().y() < 0)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
}

// MARK: tip

void PublicSrvListViewController::showTipsMessage(const QString& text)
{
    if (!m_tipsLabel) {
        m_tipsLabel = new UILabel(view()->bounds());
        m_tipsLabel->setBackgroundColor(Qt::transparent);
        m_tipsLabel->setTextAlignment(NSTextAlignment::Center);
        // Pulls and taps still reach the list under it.
        m_tipsLabel->setUserInteractionEnabled(false);
        view()->addSubview(m_tipsLabel);
    }
    m_tipsLabel->setText(text);
}

void PublicSrvListViewController::removeTipsMessage()
{
    if (m_tipsLabel) {
        m_tipsLabel->removeFromSuperview();
        delete m_tipsLabel;
    }
}

// MARK: collection view

int PublicSrvListViewController::numberOfSectionsInCollectionView(UICollectionView*)
{
    return int(m_categoryTitles.size());
}

int PublicSrvListViewController::numberOfItemsInSection(UICollectionView*, int section)
{
    return section >= 0 && section < m_categoryTitles.size() ? int(publicInfosInCategory(m_categoryTitles[section]).size()) : 0;
}

UICollectionViewCell* PublicSrvListViewController::cellForItemAtIndexPath(UICollectionView* collectionView,
                                                                         const NSIndexPath& indexPath)
{
    auto* cell = static_cast<PublicCollectionViewCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(PublicCollectionViewCell::kReuseIdentifier, indexPath));
    if (!cell)
        return nullptr;
    cell->setDelegate(this);
    if (const PublicSrvInfo* info = infoAt(indexPath))
        cell->drawCellWithPublicInfo(*info);
    // A reused tile may have been the shaking one.
    if (m_isEditing && indexPath == m_editingIndexPath)
        cell->publicCellBeginEditing();
    else
        cell->publicCellEndEditing();
    return cell;
}

UICollectionReusableView* PublicSrvListViewController::viewForSupplementaryElementOfKind(UICollectionView* collectionView,
                                                                                       const QString& kind,
                                                                                       const NSIndexPath& indexPath)
{
    auto* header = static_cast<PublicCollectionReusableView*>(
        collectionView->dequeueReusableSupplementaryViewOfKind(kind, PublicCollectionReusableView::kReuseIdentifier, indexPath));
    if (header)
        header->categoryLabel()->setText(m_categoryTitles.value(indexPath.section()));
    return header;
}

void PublicSrvListViewController::didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath)
{
    collectionView->deselectItemAtIndexPath(indexPath, false);
    collectionViewEndEditing();
    const PublicSrvInfo* info = infoAt(indexPath);
    if (!info)
        return;
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (UIViewController* chat = im ? im->createPublicMessageController(info->pspidNumber()) : nullptr)
        zq_pushViewController(this, chat, true);
}

// MARK: edit mode and unfollowing

void PublicSrvListViewController::beginEditingInCell(PublicCollectionViewCell* cell)
{
    const NSIndexPath path = m_publicCollectionView->indexPathForCell(cell);
    if (!path.isValid())
        return;
    if (m_isEditing && path != m_editingIndexPath)
        collectionViewEndEditing();
    if (!m_isEditing) {
        m_isEditing = true;
        // The collection view owns a recogniser while it holds it and deletes it when it is
        // taken away, so each edit mode gets its own.
        const QPointer<PublicSrvListViewController> guard(this);
        m_tapGesture = new UITapGestureRecognizer([guard](UIGestureRecognizer* recognizer) {
            if (guard && recognizer->state() == UIGestureRecognizerState::Ended)
                guard->collectionViewEndEditing();
        });
        m_publicCollectionView->addGestureRecognizer(m_tapGesture);
    }
    m_editingIndexPath = path;
}

void PublicSrvListViewController::collectionViewEndEditing()
{
    if (!m_isEditing)
        return;
    if (auto* cell = static_cast<PublicCollectionViewCell*>(m_publicCollectionView->cellForItemAtIndexPath(m_editingIndexPath)))
        cell->publicCellEndEditing();
    m_isEditing = false;
    m_editingIndexPath = {};
    if (m_tapGesture)
        m_publicCollectionView->removeGestureRecognizer(m_tapGesture);
}

void PublicSrvListViewController::deletePublicNoticeInCell(const PublicSrvInfo& info)
{
    m_deletePublicInfo = info;
    if (m_unsubscribeAlert)
        m_unsubscribeAlert->setDelegate(nullptr);
    m_unsubscribeAlert = new UIAlertView(QStringLiteral("提示"), platform::format("取消关注“%@”后将无法接受其提供的服务", info.name),
                                         this, QStringLiteral("不，我再想想"), {QStringLiteral("是，我要取消")});
    m_unsubscribeAlert->show();
}

void PublicSrvListViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (alert != m_unsubscribeAlert || buttonIndex != 1 || !m_deletePublicInfo)
        return;
    if (CommonMethods::isNetworkAvaible(true))
        PublicSrvMsgNet::instance()->unsubscribePublicService(m_deletePublicInfo->pspid, kAccountGroupType);
}

// MARK: events

void PublicSrvListViewController::observeEvents()
{
    // Posted on any thread (the IM service's for 5002, 5013 and 5016); handled on the main one.
    const QPointer<PublicSrvListViewController> guard(this);
    auto onMain = [guard](std::function<void(PublicSrvListViewController&, const QString& pspid)> handle) {
        return [guard, handle](const platform::Notification& notification) {
            const UiNotification* event = UiNotification::from(notification);
            const QString pspid = event ? event->exData().toString() : QString();
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, handle, pspid] {
                if (guard)
                    handle(*guard, pspid);
            });
        };
    };
    for (const std::uint32_t code : {kUnsubscribedEvent, kUnsubscribedElsewhereEvent})
        m_observers.addObserverExt(QString::number(code), onMain([](PublicSrvListViewController& screen, const QString& pspid) {
                                       screen.handleUnsubscribeNotification(pspid);
                                   }));
    m_observers.addObserverExt(QString::number(kSubscribedEvent),
                               onMain([](PublicSrvListViewController& screen, const QString& pspid) {
                                   screen.handleSubscribeNotification(pspid);
                               }));
    m_observers.addObserverExt(QString::number(kUnsubscribeFailedEvent),
                               onMain([](PublicSrvListViewController& screen, const QString&) {
                                   screen.handleUnsubScribeFailedNotification();
                               }));
    m_observers.addObserverExt(PublicSrvManager::kSynchronizeListFinished,
                               onMain([](PublicSrvListViewController& screen, const QString&) {
                                   screen.handleSynchronizeListFinishedNotification();
                               }));
    m_observers.addObserverExt(QString::number(kAvatarRefreshedEvent),
                               onMain([](PublicSrvListViewController& screen, const QString&) { screen.handleAvatarChanged(); }));
    m_observers.addObserverExt(QString::number(kDeregisteredEvent),
                               onMain([](PublicSrvListViewController& screen, const QString& pspid) {
                                   screen.handleDeregistered(pspid);
                               }));
}

void PublicSrvListViewController::handleSubscribeNotification(const QString& pspid)
{
    removeTipsMessage();
    const QPointer<PublicSrvListViewController> guard(this);
    PublicSrvManager::instance()->getPublicInfoWithPSPid(pspid, [guard](const PublicSrvInfo& info) {
        if (!guard || guard->isPSPInfoExitInLocal(info))
            return;
        // Appended at the end of its category (or as a new last one): no tile moves.
        guard->m_publicEntries.append(info);
        guard->insertPublicInfoIntoDictionary(info);
        guard->m_publicCollectionView->reloadData();
    });
}

void PublicSrvListViewController::handleUnsubscribeNotification(const QString& pspid)
{
    const auto it = std::find_if(m_publicEntries.cbegin(), m_publicEntries.cend(),
                                 [&](const PublicSrvInfo& info) { return info.pspid == pspid; });
    if (it == m_publicEntries.cend())
        return;
    // The places of the tiles change: edit mode would point at another account.
    collectionViewEndEditing();
    m_deletePublicInfo = *it;
    deletePublicSrvInfo();
    m_publicCollectionView->reloadData();
    if (m_publicEntries.isEmpty())
        showTipsMessage(kNoAccounts);
    else
        removeTipsMessage();
}

void PublicSrvListViewController::handleUnsubScribeFailedNotification()
{
    ProgressHUDExt::instance().show(true, kUnsubscribeFailed);
}

void PublicSrvListViewController::handleDeregistered(const QString& pspid)
{
    for (PublicSrvInfo& info : m_publicEntries) {
        if (info.pspid != pspid)
            continue;
        info.accountStatus = kAccountDeregistered;
        for (auto& [title, list] : m_publicInfoDictionary)
            for (PublicSrvInfo& listed : list)
                if (listed.pspid == pspid)
                    listed.accountStatus = kAccountDeregistered;
        break;
    }
    m_publicCollectionView->reloadData();
}

void PublicSrvListViewController::handleAvatarChanged()
{
    m_publicCollectionView->reloadData();
}

void PublicSrvListViewController::rightHeaderButtonClick(UIButton*)
{
    zq_pushViewController(this, ZqBaseViewController::create<PublicAddViewController>(), true);
}
