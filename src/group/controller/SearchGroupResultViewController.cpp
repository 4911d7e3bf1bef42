#include "group/controller/SearchGroupResultViewController.h"

#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/SearchGroupResultTableViewCell.h"
#include "group/controller/ValidationViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

using group_detail::text;

const QString kResultRowIdentifier = QStringLiteral("Cell");
const QString kJoinAnswerName = QStringLiteral("2605");
constexpr qsizetype kAuthMessageLimit = 40;

// Calls the block with the chosen index, and lets itself go with the sheet.
class ResultSheetHandler final : public UIActionSheetDelegate {
public:
    explicit ResultSheetHandler(std::function<void(int)> clicked) : m_clicked(std::move(clicked)) {}
    void clickedButtonAtIndex(UIActionSheet*, int index) override { m_clicked(index); }
    void didDismissWithButtonIndex(UIActionSheet* sheet, int) override
    {
        sheet->setDelegate(nullptr);
        delete this;
    }

private:
    std::function<void(int)> m_clicked;
};

} // namespace

SearchGroupResultViewController::~SearchGroupResultViewController()
{
    cancelJoinTimeout();
    m_observers.removeAllObservers();
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void SearchGroupResultViewController::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(Qt::white);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

void SearchGroupResultViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(text("SearchResultViewController_lb_Title"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void SearchGroupResultViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(QColor(241, 239, 239));
    m_tableView->setTableFooterView(new UIView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    const QPointer<SearchGroupResultViewController> guard(this);
    zq_addPullToLoadMoreWithActionHandler(m_tableView, [guard](ZqRefreshControl*) {
        if (guard)
            guard->loadMoreData();
    });
    setLoadMoreFlag(m_isMoreData);

    const qreal emptyHeight = bounds.height() - gNavigationHeaderHeight - 49;
    m_ivSearchEmpty = new UIView(QRectF(0, gNavigationHeaderHeight, bounds.width(), emptyHeight));
    m_ivSearchEmpty->setBackgroundColor(Qt::transparent);
    const UIImage picture = UIImage::imageNamedAtDisplayDensity(QStringLiteral("haveNoMsg_Icon.png")); // drawn at its own size
    auto* image = new UIImageView(picture);
    const QSizeF size = picture.size();
    image->setFrame(QRectF((bounds.width() - size.width()) / 2, emptyHeight / 2 - 25 - size.height() / 2, size.width(),
                           size.height()));
    m_ivSearchEmpty->addSubview(image);
    auto* label = new UILabel(QRectF(0, image->frame().bottom() + 10, bounds.width(), 20));
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(Qt::gray);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(text("SearchResultViewController_lb_CantFindData"));
    m_ivSearchEmpty->addSubview(label);
    view()->addSubview(m_ivSearchEmpty);
}

void SearchGroupResultViewController::setLoadMoreFlag(bool more)
{
    if (m_tableView)
        zq_setLoadMoreFlag(m_tableView, more ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                             : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

int SearchGroupResultViewController::numberOfRowsInSection(UITableView*, int)
{
    const bool empty = m_arrResult.isEmpty();
    if (m_ivSearchEmpty)
        m_ivSearchEmpty->setAlpha(empty ? 1 : 0);
    if (m_tableView)
        m_tableView->setAlpha(empty ? 0 : 1);
    return static_cast<int>(m_arrResult.size());
}

qreal SearchGroupResultViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* SearchGroupResultViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<SearchGroupResultTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kResultRowIdentifier));
    if (!cell)
        cell = new SearchGroupResultTableViewCell(UITableViewCellStyle::Default, kResultRowIdentifier);
    const GroupInfoPtr group = m_arrResult.value(indexPath.row());
    cell->nameLabel()->setText(group ? group->strName : QString());
    cell->groupBrief()->setText(group ? group->strIntroduction : QString());
    cell->avatarView()->setImage(UIImage::imageNamed(QStringLiteral("face_group.png")));
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    return cell;
}

void SearchGroupResultViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const GroupInfoPtr group = m_arrResult.value(indexPath.row());
    if (!group)
        return;
    const QPointer<SearchGroupResultViewController> guard(this);
    auto* sheet = new UIActionSheet(QString(), new ResultSheetHandler([guard, group](int index) {
        if (!guard)
            return;
        if (index == 0)
            guard->joinGroup(group);
        else if (index == 1)
            guard->lookOverGroupInfo(group);
    }), text("Common_msg_Cancel"), QString(),
                                    {text("GroupInfoViewController_alert_Title_ApplyJoinGroup"),
                                     text("SearchResultViewController_lb_LookGroupInfo")});
    m_actionSheet = sheet;
    sheet->showInView(view());
}

void SearchGroupResultViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    if (m_tableView) {
        m_tableView->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
        m_tableView->deselectRowAtIndexPath(indexPath, true);
    }
    if (const GroupInfoPtr group = m_arrResult.value(indexPath.row()))
        lookOverGroupInfo(group);
}

void SearchGroupResultViewController::lookOverGroupInfo(const GroupInfoPtr& group)
{
    auto* settings = GroupChatManageViewController::initWithGroupId(group->stringGid(), group->groupDispType(), true);
    settings->setIsEditStatus(false);
    group_detail::pushScreen(this, settings);
}

void SearchGroupResultViewController::loadMoreData()
{
    if (!CommonMethods::isNetworkAvaible(true)) {
        if (m_tableView)
            zq_endLoadMore(m_tableView);
        return;
    }
    const QPointer<SearchGroupResultViewController> guard(this);
    GroupInfoRequestNet::instance().searchGroupMore(
        static_cast<quint32>(m_dwGid), m_strKeyWord,
        [guard](const QList<GroupInfoPtr>& groups, bool hasMore) {
            if (!guard)
                return;
            guard->setLoadMoreFlag(hasMore);
            if (guard->m_tableView)
                zq_endLoadMore(guard->m_tableView);
            guard->m_arrResult += groups;
            if (guard->m_tableView)
                guard->m_tableView->reloadData();
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            if (guard->m_tableView)
                zq_endLoadMore(guard->m_tableView);
            ProgressHUDEx::instance().showDetailMsg(message, kMessageSeconds);
        });
}

void SearchGroupResultViewController::joinGroup(const GroupInfoPtr& group)
{
    if (!group || !CommonMethods::isNetworkAvaible(true))
        return;
    m_observers.addObserverExt(kJoinAnswerName, [this](const platform::Notification& note) { handleNotify(note); });
    const QPointer<SearchGroupResultViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard, group] {
        const QString gid = group->stringGid();
        const auto tell = [guard](const QString& message) {
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, message] {
                if (guard)
                    guard->showMsg(message, kMessageSeconds);
            });
        };
        if (GroupInfoDao::instance().isJoinedGroup(gid)) {
            tell(QStringLiteral("您已经在该群里"));
            return;
        }
        const std::shared_ptr<RequestResult> result = GroupInfoRequestNet::instance().getGroupInfo(group->dwGid);
        const GroupInfoPtr fetched =
            result && result->dwRetCode() == 200 ? result->extendObject().value<GroupInfoPtr>() : nullptr;
        if (!fetched) {
            tell(QStringLiteral("该群不存在"));
            return;
        }
        switch (fetched->dwJoinPerm) {
        case 1:
        case 2:
            dispatch_async_counted(platform::DispatchQueue::main(), [guard] {
                if (!guard)
                    return;
                guard->showMsg(text("SearchResultViewController_lb_ApplyJoinWaiting"), 0);
                guard->startJoinTimeout();
            });
            if (const auto messages = GroupInfoMsgNet::instance())
                messages->joinGroup(gid, 0, QStringLiteral(""));
            break;
        case 0:
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, gid] {
                if (!guard)
                    return;
                guard->m_strGid = gid;
                auto* request = ZqBaseViewController::create<ValidationViewController>();
                request->setGroupId(guard->m_strGid);
                group_detail::pushScreen(guard, request);
            });
            break;
        default: break;
        }
    });
}

void SearchGroupResultViewController::startJoinTimeout()
{
    cancelJoinTimeout();
    const QPointer<SearchGroupResultViewController> guard(this);
    m_joinTimeout = platform::Clock::shared().schedule(platform::DispatchQueue::main(), kJoinTimeout, [guard] {
        if (!guard)
            return;
        guard->m_joinTimeout = 0;
        guard->errorMsg();
    });
}

void SearchGroupResultViewController::cancelJoinTimeout()
{
    if (m_joinTimeout)
        platform::Clock::shared().cancel(m_joinTimeout);
    m_joinTimeout = 0;
}

void SearchGroupResultViewController::errorMsg()
{
    m_observers.removeObserver(kJoinAnswerName);
    showMsg(QStringLiteral("请求超时"), kMessageSeconds);
}

void SearchGroupResultViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != 2605)
        return;
    const QPointer<SearchGroupResultViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, status = event->dwStatusCode(), gid = event->exData().toString(),
                                            message = event->strMsg()] {
        if (guard)
            guard->onReceiveAddResultGroup(status, gid, message);
    });
}

void SearchGroupResultViewController::onReceiveAddResultGroup(std::int64_t status, const QString& gid, const QString& message)
{
    cancelJoinTimeout();
    if (status != 200) {
        showMsg(message, kMessageSeconds);
        return;
    }
    for (const GroupInfoPtr& group : m_arrResult) {
        if (group && group->stringGid() == gid) {
            showMsg(message, kMessageSeconds);
            return;
        }
    }
}

void SearchGroupResultViewController::alertCallBack(const QVariantMap& answer)
{
    if (answer.value(QStringLiteral("clickIndex")).toInt() != 0 || !CommonMethods::isNetworkAvaible(true))
        return;
    const QString typed = answer.value(QStringLiteral("strMsg")).toString().trimmed();
    if (typed.size() > kAuthMessageLimit) {
        ProgressHUDEx::instance().showMsg(
            platform::format(text("FriendInfoViewController_hub_Msg_InputOverTheLimit"), kAuthMessageLimit), false,
            kMessageSeconds);
        return;
    }
    showMsg(text("SearchResultViewController_lb_ApplyJoinWaiting"), 0);
    if (const auto messages = GroupInfoMsgNet::instance())
        messages->joinGroup(m_strGid, 0, typed);
}

void SearchGroupResultViewController::showMsg(const QString& message, double autoHideDelay)
{
    // Always on the main queue, while the screen lives.
    const QPointer<SearchGroupResultViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [guard, message, autoHideDelay] {
        if (!guard || !guard->view())
            return;
        if (!guard->m_proHUD) {
            guard->m_proHUD = new HUDPanelView(guard->view());
            guard->m_proHUD->setMode(HUDPanelView::Mode::Text);
            guard->view()->addSubview(guard->m_proHUD);
        }
        guard->m_proHUD->setLabelText(message);
        guard->m_proHUD->show(true);
        if (autoHideDelay > 0)
            guard->m_proHUD->hide(true, autoHideDelay);
    });
}
