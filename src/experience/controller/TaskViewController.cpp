#include "experience/controller/TaskViewController.h"

#include "experience/detail/ExperienceText.h"
#include "experience/service/TaskSystemService.h"

#include "personal_home/FloatingButton.h"

#include "foundation/category/CommonMethods.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

namespace {

constexpr double kTimeLineX = 28;
constexpr double kTimeLineAbove = 50;
const QString kTimeLineImage = QStringLiteral("time_line.png");

} // namespace

TaskViewController::TaskViewController() = default;

TaskViewController::~TaskViewController() = default;

void TaskViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    const QRectF bounds = view()->bounds();
    if (gIsIOS7OrLater) {
        auto* statusBar = new UIView(QRectF(0, 0, bounds.width(), gStatusBarOffset));
        statusBar->setBackgroundColor(Qt::black);
        view()->addSubview(statusBar);
    }

    m_topView = ZqBaseView::create<TaskHomeTopView>(
        QRectF(0, gStatusBarOffset - 1, bounds.width(), TaskHomeTopView::kHeight));
    m_topView->setDelegate(this);
    view()->addSubview(m_topView);

    // The list tucks under the header's rounded lower edge.
    const double headerBottom = m_topView->frame().bottom();
    contentTableView()->setFrame(
        QRectF(0, headerBottom - kTableOverlap, bounds.width(), bounds.height() - headerBottom + kTableOverlap));

    addRefreshHeaderView();
    auto* circle = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle);
    circle->setBackgroundColor(Qt::transparent);
    zq_refreshControl(contentTableView())->setContainView(circle);

    m_footView = ZqBaseView::create<TaskFootView>(QRectF(bounds.width() - 79, bounds.top() + bounds.height() - 80, 70, 52));
    m_footView->setHidden(true);
    m_footView->setDelegate(this);
    view()->addSubview(m_footView);
}

void TaskViewController::initServiceData()
{
    ZqBasePullRefreshTableViewController::initServiceData();
    m_service = ZqBaseService::create<TaskSystemService>();
}

void TaskViewController::viewWillAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillAppear(animated);
    m_statusBar.screenWillAppear();
    zq_beginRefreshing(contentTableView());
}

void TaskViewController::viewWillDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillDisappear(animated);
    m_statusBar.screenWillDisappear();
}

void TaskViewController::getTaskListData()
{
    zq_beginRefreshing(contentTableView());
}

void TaskViewController::onclickeRefleshButton()
{
    loadData();
}

void TaskViewController::loadData()
{
    ZqBasePullRefreshTableViewController::loadData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<TaskViewController> self(this);
    m_service->getTaskListWhileSuccess(
        [self](const std::shared_ptr<TasksListInfo>& info) {
            if (self)
                self->taskListArrived(info);
        },
        [self](const QString& message) {
            if (self)
                self->taskListFailed(message);
        });
}

void TaskViewController::taskListArrived(const std::shared_ptr<TasksListInfo>& info)
{
    m_taskListInfo = info;
    m_topView->setupInfo(info, m_isFirstIn);
    m_isFirstIn = true;
    m_footView->setHidden(false);
    m_footView->showFootViewLabelWithExp(info->unclaimedExperience, info->unclaimedMoney);
    checkSignInWithInfo(*info);
    m_taskArray = TaskInfoList(info->tasks.begin(), info->tasks.end());
    addTimeLineToPullArea();
    contentTableView()->reloadData();
    zq_endRefreshing(contentTableView());
}

void TaskViewController::taskListFailed(const QString& message)
{
    // The rows and the header shown before stay.
    m_footView->setHidden(true);
    zq_endRefreshing(contentTableView());
    ProgressHUDEx::instance().showMsg(message, false, 1.0);
}

void TaskViewController::checkSignInWithInfo(const TasksListInfo& info)
{
    for (const std::shared_ptr<TaskInfo>& task : info.tasks) {
        if (task->itemCode != QStringLiteral("SIGNIN"))
            continue;
        if (task->taskStatus == 1) {
            if (const auto button = FloatingButton::current())
                button->destroy();
        }
        return;
    }
}

void TaskViewController::addTimeLineToPullArea()
{
    UIView* pullArea = zq_refreshControl(contentTableView());
    if (!pullArea || timeLineCount() > 0)
        return; // one line continues the rows' line; a second would only lie on the first
    auto* line = new UIImageView(QRectF(kTimeLineX, -kTimeLineAbove, 1, pullArea->bounds().height() + kTimeLineAbove));
    line->setObjectName(kTimeLineImage);
    line->setBackgroundColor(Qt::transparent);
    line->setImage(UIImage::imageNamed(kTimeLineImage));
    pullArea->addSubview(line);
}

int TaskViewController::timeLineCount() const
{
    UIView* pullArea = zq_refreshControl(contentTableView());
    if (!pullArea)
        return 0;
    int lines = 0;
    for (UIView* subview : pullArea->subviews())
        lines += subview->objectName() == kTimeLineImage ? 1 : 0;
    return lines;
}

QVariant TaskViewController::tasksAsData() const
{
    return QVariant::fromValue(m_taskArray.value_or(TaskInfoList()));
}

int TaskViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_taskArray ? 1 : 0;
}

int TaskViewController::numberOfRowsInSection(UITableView*, int)
{
    if (!m_taskArray)
        return 0;
    return m_taskArray->isEmpty() ? 1 : int(m_taskArray->size());
}

UITableViewCell* TaskViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (ZqBaseCellHandler* handler = cellHandler())
        return handler->cellForRowAtIndexPath(tableView, indexPath, tasksAsData());
    return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

qreal TaskViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    ZqBaseCellHandler* handler = cellHandler();
    return handler ? handler->heightForRowAtIndexPath(tableView, indexPath, tasksAsData()) : 0;
}

void TaskViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (ZqBaseCellHandler* handler = cellHandler())
        handler->didSelectRowAtIndexPath(tableView, indexPath, tasksAsData());
}

void TaskViewController::goBacktoPreViewController(UIButton*)
{
    zq_popViewControllerAnimated(this, true);
}

UIImage TaskViewController::getImagewithRect(const QRectF& rect)
{
    const qreal scale = UIScreen::mainScreen()->scale();
    const QImage screen = view()->snapshotImage().convertToFormat(QImage::Format_RGB32);
    LOG_INFO(u"getImagewithRect: {{%@, %@}, {%@, %@}}", QString::number(rect.x()), QString::number(rect.y()),
             QString::number(rect.width()), QString::number(rect.height()));
    const QRect cut = QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale).toAlignedRect();
    QImage picture = screen.copy(cut);
    picture.setDevicePixelRatio(scale);
    return UIImage(picture, scale);
}

void TaskViewController::showProgressHUDWithMessage(const QString& message)
{
    if (!m_progressHUD) {
        m_progressHUD = new HUDPanelView(view());
        view()->addSubview(m_progressHUD);
    }
    view()->bringSubviewToFront(m_progressHUD);
    m_progressHUD->setLabelText(message);
    m_progressHUD->show(true);
}

void TaskViewController::hideProgressHUD()
{
    if (m_progressHUD)
        m_progressHUD->hide(true);
}

void TaskViewController::coverWithChild(UIViewController* child)
{
    addChildViewController(child);
    child->view()->setFrame(QRectF(0, 0, view()->bounds().width(), gViewHeight));
    view()->addSubview(child->view());
    child->didMoveToParentViewController(this);
}
