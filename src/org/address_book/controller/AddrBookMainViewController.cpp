#include "org/address_book/controller/AddrBookMainViewController.h"

#include "org/address_book/controller/AddrBookSearchComponent.h"
#include "org/address_book/model/AddrBookCategoryConfig.h"

#include "sns/controller/FriendListViewController.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "org/view/AddressBookColors.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

AddrBookMainViewController::AddrBookMainViewController() = default;

AddrBookMainViewController::~AddrBookMainViewController()
{
    m_observers.removeAllObservers();
    if (m_categoryTableView) {
        m_categoryTableView->setDelegate(nullptr);
        m_categoryTableView->setDataSource(nullptr);
    }
}

void AddrBookMainViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    viewInit();
    dataInit();
}

void AddrBookMainViewController::viewInit()
{
    view()->setBackgroundColor(QColor(241, 239, 239));
    const QRectF bounds = view()->bounds();

    m_categoryTableView = new UITableView(QRectF(), UITableViewStyle::Plain);
    m_categoryTableView->setDataSource(this);
    m_categoryTableView->setDelegate(this);
    m_categoryTableView->setBackgroundColor(Qt::transparent);
    m_categoryTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_categoryTableView->setScrollEnabled(false);

    m_friendListViewController = FriendListViewController::initWithFrame(QRectF(0, 0, bounds.width(), bounds.height()));
    addChildViewController(m_friendListViewController);
    view()->addSubview(m_friendListViewController->view());
    m_friendListViewController->didMoveToParentViewController(this);

    m_myAttentionHeader = new UIView();
    m_myAttentionHeader->setBackgroundColor(addressBookColors().section);
    auto* title = new UILabel(QRectF(11, 0, 150, kHeaderStripHeight));
    title->setFont(UIFont::systemFontOfSize(12));
    title->setTextColor(QColor(0x72, 0x72, 0x72));
    title->setBackgroundColor(Qt::transparent);
    title->setText(platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Friend_AttentionList")));
    m_myAttentionHeader->addSubview(title);

    m_searchComponent = AddrBookSearchComponent::initWithController(this);
    m_categoryTableView->setTableHeaderView(m_searchComponent->searchBar());

    m_tableHeaderView = new UIView();
    m_tableHeaderView->addSubview(m_categoryTableView);
    m_tableHeaderView->addSubview(m_myAttentionHeader);
    m_friendListViewController->friendTableView()->setTableHeaderView(m_tableHeaderView);

    m_cellHandler = AddrBookCategoryConfig::getCategoryCellHandlerListWithViewController(this);
    layoutView();

    // Application messages are stored (and 1905 posted) on the IM queue; the rows are rebuilt
    // from the main queue while this screen lives.
    const std::weak_ptr<bool> alive = m_alive;
    m_observers.addObserverExt(QString::number(kAppMsgStoredEvent), [this, alive](const platform::Notification& notification) {
        const UiNotification* event = UiNotification::from(notification);
        if (!event)
            return;
        platform::DispatchQueue::main()->async([this, alive, event = *event] {
            if (!alive.expired())
                handleNotify(event);
        });
    });
}

void AddrBookMainViewController::dataInit()
{
    const std::weak_ptr<bool> alive = m_alive;
    AddrBookCategoryConfig::getCategoryInfosWithCompleteBlock([this, alive](const QList<AddrBookCategoryInfoPtr>& infos) {
        if (alive.expired())
            return;
        m_categoryArr = infos;
        m_categoryTableView->reloadData();
        layoutView();
    });
}

void AddrBookMainViewController::layoutView()
{
    const qreal width = view()->bounds().width();
    qreal height = 0;
    if (UIView* header = m_categoryTableView->tableHeaderView())
        height += header->frame().height();
    for (int row = 0; row < m_categoryArr.size(); ++row)
        height += heightForRowAtIndexPath(m_categoryTableView, NSIndexPath::indexPathForRow(row, 0));
    m_categoryTableView->setFrame(QRectF(0, 0, width, height));
    m_myAttentionHeader->setFrame(QRectF(0, m_categoryTableView->frame().bottom(), width, kHeaderStripHeight));
    m_tableHeaderView->setFrame(QRectF(0, 0, width, height + kHeaderStripHeight));
    m_friendListViewController->view()->setFrame(view()->bounds());
    m_friendListViewController->friendTableView()->setTableHeaderView(m_tableHeaderView);
    view()->setNeedsLayout();
}

void AddrBookMainViewController::hideKeyboard()
{
    UISearchBar* bar = m_searchComponent ? m_searchComponent->searchController()->searchBar() : nullptr;
    if (bar && bar->isFirstResponder())
        bar->resignFirstResponder();
}

void AddrBookMainViewController::handleNotify(const UiNotification& notification)
{
    if (notification.dwTypeCode() == kAppMsgStoredEvent)
        dataInit();
}

int AddrBookMainViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_categoryArr.size());
}

qreal AddrBookMainViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_cellHandler->heightForRowAtIndexPath(tableView, indexPath,
                                                  QVariant::fromValue(m_categoryArr.value(indexPath.row())));
}

UITableViewCell* AddrBookMainViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_cellHandler->cellForRowAtIndexPath(tableView, indexPath,
                                                QVariant::fromValue(m_categoryArr.value(indexPath.row())));
}

void AddrBookMainViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() < 0 || indexPath.row() >= m_categoryArr.size())
        return;
    m_cellHandler->didSelectRowAtIndexPath(tableView, indexPath, QVariant::fromValue(m_categoryArr[indexPath.row()]));
}
