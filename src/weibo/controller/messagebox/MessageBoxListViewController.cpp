#include "weibo/controller/messagebox/MessageBoxListViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/detail/WeiboScreens.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"


MessageBoxListViewController::MessageBoxListViewController(const QRectF& frame, UIViewController* parentVC,
                                                           QString updateKey, QString countNotification)
    : BaseWeiboViewController(frame, parentVC)
    , m_updateKey(std::move(updateKey))
    , m_countNotification(std::move(countNotification))
{
}

MessageBoxListViewController::~MessageBoxListViewController()
{
    willDismissModalViewController();
}

void MessageBoxListViewController::viewDidLoad()
{
    BaseWeiboViewController::viewDidLoad();
    // No stored copy: the first page comes from the server at once.
    refreshFooterView(RefreshFooterView::StateLoadingMore);
}

void MessageBoxListViewController::createPullHeaderView()
{
    addGreyPullHeaderView();
}

void MessageBoxListViewController::createNoWeiboTipView()
{
    addNoDataTipView();
}

std::optional<QDateTime> MessageBoxListViewController::getLastUpdateTime()
{
    const auto weibo = WeiboInterfaceInstance::singleton();
    return weibo ? weibo->getLastUpdateTimeForKey(m_updateKey) : std::nullopt;
}

void MessageBoxListViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const YbQXEntpWeiboV2TopicPtr topic = topicOfEntry(entryAt(indexPath.row()));
    if (!topic || topic->tid == 0)
        return;
    if (UIViewController* detail = WeiboScreens::shared().detailPage(topic, false))
        zq_pushViewController(this, detail, true);
}

void MessageBoxListViewController::setHandlerChain(const std::shared_ptr<BaseWeiboCellHandler>& first)
{
    auto base = std::make_shared<BaseWeiboCellHandler>();
    base->setParentVC(parentVC());
    first->setParentVC(parentVC());
    first->setSuccessor(base);
    setCellHandler(first);
}

void MessageBoxListViewController::haveReadRefresh()
{
    platform::NotificationCenter::defaultCenter().post(m_countNotification, quint64(0));
}

void MessageBoxListViewController::markNewestPageRead()
{
    if (const auto weibo = WeiboInterfaceInstance::singleton())
        weibo->updateLastUpdateTimeForKey(m_updateKey);
    // The count is cleared even when the list has gone meanwhile: its events were shown.
    platform::DispatchQueue::main()->after(kReadDelay, [notification = m_countNotification] {
        platform::NotificationCenter::defaultCenter().post(notification, quint64(0));
    });
}

void MessageBoxListViewController::showPageFailure(const QString& errorText)
{
    refreshFooterView(entryCount() > 0 ? RefreshFooterView::StatePullToLoad : RefreshFooterView::StateNone);
    if (!errorText.isEmpty())
        NotifyHUD::presentErrorNotify(errorText);
}

void MessageBoxListViewController::finishAnswer()
{
    tableView()->reloadData();
    showOrHideNoWeiboTipView();
    if (bReLoading())
        doneLoadingTableViewData();
}

void MessageBoxListViewController::requestOwnPage(PageOperation operation, PageReader reader)
{
    const QPointer<MessageBoxListViewController> guard(this);
    const quint64 idMax = weiboMaxTid();
    setHoWeiboTopic(operation(idMax, kPageSize, [guard, idMax, reader](const auto&, const QString& errorText, bool success,
                                                                       const QVariant& result) {
        if (guard)
            guard->ownPageAnswered(idMax, errorText, success, success ? reader(result) : Page());
    }));
}

void MessageBoxListViewController::ownPageAnswered(quint64 idMax, const QString& errorText, bool success, const Page& page)
{
    setHoWeiboTopic(nullptr);
    if (success) {
        // Only a newest page replaces the rows: a pull made while a later page was on its way
        // ends with that page appended, never with the rows above it lost.
        if (idMax == 0)
            clearEntries();
        m_entries += page.entries;
        if (idMax == 0)
            markNewestPageRead();
        refreshFooterAfterPage(page.entries.size());
        if (!page.entries.isEmpty())
            setWeiboMaxTid(quint64(page.lastSortId));
    } else {
        showPageFailure(errorText);
    }
    finishAnswer();
}
