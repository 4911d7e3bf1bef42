#include "public_service/view/PublicAddViewController.h"

#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/view/PublicSearchCell.h"
#include "public_service/view/PublicSrvInfoViewController.h"

#include "ui_framework/category/UISearchBar_MethodExt.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kUnsubscribedEvent = 5002;
constexpr std::uint32_t kUnsubscribedElsewhereEvent = 5012;
constexpr std::int64_t kResultFollowed = 1;
constexpr std::int64_t kResultNotFollowed = 2;
constexpr unsigned kResultLogoSize = 40;

} // namespace

PublicAddViewController::PublicAddViewController()
{
    // The info screen returns here after an unfollow: it finds this screen by this name.
    setObjectName(PublicSrvInfoViewController::kSearchScreenName);
}

PublicAddViewController::~PublicAddViewController()
{
    m_observers.removeAllObservers();
    if (m_publicTableView) {
        m_publicTableView->setDataSource(nullptr);
        m_publicTableView->setDelegate(nullptr);
    }
    if (m_publicSearchBar)
        m_publicSearchBar->setDelegate(nullptr);
    if (m_alertLabel && !m_alertLabel->superview())
        delete m_alertLabel;
}

void PublicAddViewController::initData()
{
    ZqBaseViewController::initData();
    m_publicArray.clear();
}

void PublicAddViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(kTitle);
}

void PublicAddViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_publicTableView = new UITableView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight),
                                        UITableViewStyle::Plain);
    m_publicTableView->setBackgroundColor(Qt::transparent);
    m_publicTableView->setTableFooterView(new UIView());
    m_publicTableView->setDataSource(this);
    m_publicTableView->setDelegate(this);
    view()->addSubview(m_publicTableView);

    m_publicSearchBar = new UISearchBar(QRectF(0, 0, m_publicTableView->frame().width(), 40));
    m_publicSearchBar->setPlaceholder(kPlaceholder);
    m_publicSearchBar->setDelegate(this);
    // One flat colour: held at the display's density, it shows the same at any size.
    changeSearchBarBackground(m_publicSearchBar, UIImage::imageNamedAtDisplayDensity(QStringLiteral("friend_classified_bg.png")));
    m_publicSearchBar->setBarTintColor(Qt::transparent);
    m_publicTableView->setTableHeaderView(m_publicSearchBar);

    m_alertLabel = makeAlertLabel();
    m_alertLabel->setText(kHint);
    view()->addSubview(m_alertLabel);
}

UILabel* PublicAddViewController::makeAlertLabel()
{
    auto* label = new UILabel(m_publicTableView->frame());
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setTextColor(Qt::black);
    label->setFont(UIFont::systemFontOfSize(15));
    // Taps go through to the search bar under it.
    label->setUserInteractionEnabled(false);
    return label;
}

void PublicAddViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    const QPointer<PublicAddViewController> guard(this);
    for (const std::uint32_t code : {kUnsubscribedEvent, kUnsubscribedElsewhereEvent})
        m_observers.addObserverExt(QString::number(code), [guard](const platform::Notification& notification) {
            const UiNotification* event = UiNotification::from(notification);
            if (!event)
                return;
            const QString pspid = event->exData().toString();
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, pspid] {
                if (guard)
                    guard->handleUnsubscribeNotification(pspid);
            });
        });
}

QList<PublicSrvInfo> PublicAddViewController::sortedByNameLength(QList<PublicSrvInfo> records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const PublicSrvInfo& a, const PublicSrvInfo& b) { return a.name.size() < b.name.size(); });
    return records;
}

void PublicAddViewController::loadData()
{
    m_publicArray.clear();
    m_publicTableView->reloadData();
    const QString text = m_publicSearchBar->text().trimmed();
    m_publicSearchBar->setText(text);
    const quint64 generation = ++m_searchGeneration;
    const QPointer<PublicAddViewController> guard(this);
    PublicSrvManager::instance()->searchPublicWithName(
        text, [guard, generation, text](const std::optional<QList<PublicSrvInfo>>& answer) {
            // On the search's background queue: sorted here, shown on the main queue.
            const QList<PublicSrvInfo> sorted = sortedByNameLength(answer.value_or(QList<PublicSrvInfo>()));
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, generation, sorted, text] {
                if (guard && generation == guard->m_searchGeneration)
                    guard->showAnswer(sorted, text);
            });
        });
}

void PublicAddViewController::showAnswer(const QList<PublicSrvInfo>& records, const QString& searched)
{
    m_publicArray = records;
    m_publicTableView->reloadData();
    if (!records.isEmpty()) {
        if (m_alertLabel)
            m_alertLabel->removeFromSuperview();
        return;
    }
    if (!m_alertLabel)
        m_alertLabel = makeAlertLabel();
    m_alertLabel->setText(platform::format(kNotFoundFormat, searched));
    view()->addSubview(m_alertLabel);
}

void PublicAddViewController::openResult(const PublicSrvInfo& info, bool infoOnly)
{
    const QPointer<PublicAddViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [guard, info, infoOnly] {
        PublicSrvInfo known = info;
        // The search answer carries no follow state: the store's, when it has one.
        if (const std::optional<QVariantMap> stored =
                PublicSrvInfoDao::instance().recordsForKey(QStringLiteral("status"), info.pspidNumber())) {
            const QVariant status = stored->value(QStringLiteral("status"));
            if (status.isValid())
                known.status = status.toLongLong();
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, known, infoOnly] {
            if (!guard)
                return;
            if (!infoOnly && known.status == kResultFollowed) {
                const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
                if (UIViewController* chat = im ? im->createPublicMessageController(known.pspidNumber()) : nullptr)
                    zq_pushViewController(guard, chat, true);
                return;
            }
            zq_pushViewController(guard, PublicSrvInfoViewController::create(known), true);
        });
    });
}

bool PublicAddViewController::searchBarShouldBeginEditing(UISearchBar* searchBar)
{
    searchBar->setShowsCancelButton(true, true);
    return true;
}

bool PublicAddViewController::searchBarShouldEndEditing(UISearchBar* searchBar)
{
    searchBar->setShowsCancelButton(false, true);
    return true;
}

void PublicAddViewController::searchBarSearchButtonClicked(UISearchBar* searchBar)
{
    loadData();
    searchBar->resignFirstResponder();
}

void PublicAddViewController::searchBarCancelButtonClicked(UISearchBar* searchBar)
{
    searchBar->resignFirstResponder();
}

int PublicAddViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_publicArray.size());
}

qreal PublicAddViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return PublicSearchCell::publicSearchCellDefaultHeight();
}

UITableViewCell* PublicAddViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<PublicSearchCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<PublicSearchCell>(UITableViewCellStyle::Subtitle, kCellIdentifier);
    const PublicSrvInfo info = m_publicArray.value(indexPath.row());
    cell->drawPublicCellWithPublicInfo(info);
    cell->avatarImageView()->setRemoteImageWithURL(QUrl(info.getPublicSrvAvatarWithSize(kResultLogoSize)),
                                                   UIImage::imageNamed(QStringLiteral("public_default_avatar.png")),
                                                   ImageLoaderOption::RetryFailed);
    const QPointer<PublicAddViewController> guard(this);
    cell->setTapAvatarAction([guard](const PublicSrvInfo& tapped) {
        if (guard)
            guard->openResult(tapped, true);
    });
    return cell;
}

void PublicAddViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() >= 0 && indexPath.row() < m_publicArray.size())
        openResult(m_publicArray[indexPath.row()], false);
}

void PublicAddViewController::handleUnsubscribeNotification(const QString& pspid)
{
    for (PublicSrvInfo& info : m_publicArray) {
        if (info.pspid == pspid) {
            info.status = kResultNotFollowed;
            return;
        }
    }
}
