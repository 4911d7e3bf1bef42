#include "experience/controller/MyTaskAreaViewController.h"

#include "experience/view/MyTaskCell.h"
#include "experience/view/MyTaskCellHandler.h"
#include "experience/view/TasksListCellHandler.h"

#include "foundation/category/CommonMethods.h"

#include <QPointer>

MyTaskAreaViewController::MyTaskAreaViewController(UIViewController* mine, qreal width)
    : m_width(width)
    , m_cellHandler(std::make_unique<TasksListCellHandler>(mine, std::make_unique<MyTaskCellHandler>(mine, nullptr)))
    , m_service(ZqBaseService::create<TaskSystemService>())
{
}

MyTaskAreaViewController::~MyTaskAreaViewController() = default;

void MyTaskAreaViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setFrame(QRectF(0, 0, m_width, MyTaskCell::kHeight));
    m_tableView = new UITableView(view()->bounds(), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setScrollEnabled(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
}

void MyTaskAreaViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (CommonMethods::isNetworkAvaible(false))
        loadMyTaskInfo();
}

void MyTaskAreaViewController::loadMyTaskInfo()
{
    QPointer<MyTaskAreaViewController> self(this);
    // A failure keeps the record shown; the next appearance asks again.
    m_service->getMyTaskInfoWhileSuccess(
        [self](const std::shared_ptr<MyTaskInfo>& record) {
            if (!self)
                return;
            self->m_myTaskInfo = record;
            self->m_tableView->reloadData();
        },
        nullptr);
}

QVariant MyTaskAreaViewController::data() const
{
    return QVariant::fromValue(m_myTaskInfo);
}

UITableViewCell* MyTaskAreaViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_cellHandler->cellForRowAtIndexPath(tableView, indexPath, data());
}

qreal MyTaskAreaViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_cellHandler->heightForRowAtIndexPath(tableView, indexPath, data());
}

void MyTaskAreaViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    m_cellHandler->didSelectRowAtIndexPath(tableView, indexPath, data());
}
