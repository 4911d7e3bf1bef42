#include "news/controller/NewsViewController.h"

#include "news/service/NewsService.h"
#include "news/view/NewsCellHandlers.h"

#include "news/controller/SchoolHomeViewController.h"
#include "news/model/SchoolHomePageInfo.h"

#include "foundation/category/CommonMethods.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIImage.h"

#include "platform/Log.h"

#include <QPointer>

namespace {

constexpr double kMenuFailureSeconds = 1.0;

} // namespace

NewsViewController::~NewsViewController()
{
    // The list lives in the cache: a closed topic page leaves the next one an empty list.
    if (m_newsArray)
        m_newsArray->removeAllObjects();
}

void NewsViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_newsService = ZqBaseService::create<NewsService>();
}

void NewsViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    const UIImage tag = UIImage::imageNamed(QStringLiteral("news_application_tag.png"));
    navigationHeader()->setupRightButtonNormalStateImage(tag, tag);
}

void NewsViewController::rightHeaderButtonClick(UIButton* /*button*/)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    ProgressHUDEx::instance().showMsg(kSchoolHomeWaitingText, true, 0);
    QPointer<NewsViewController> guard(this);
    m_newsService->getSchoolHomePageInfoListSuccess(
        [guard](const QList<std::shared_ptr<SchoolHomePageInfo>>& entries) {
            if (!guard)
                return;
            ProgressHUDEx::instance().hide(false);
            guard->openSchoolHomePage(entries);
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            ProgressHUDEx::instance().hide(false);
            if (!message.isEmpty())
                ProgressHUDEx::instance().showDetailMsg(message, kMenuFailureSeconds);
        });
}

void NewsViewController::openSchoolHomePage(const QList<std::shared_ptr<SchoolHomePageInfo>>& entries)
{
    // Only the first entry counts.
    const std::shared_ptr<SchoolHomePageInfo> first = entries.isEmpty() ? nullptr : entries.first();
    if (!first)
        return;
    if (first->display != 0) {
        (new UIAlertView(QStringLiteral(" "), kSchoolHomeRefusedText, nullptr, QStringLiteral("确定")))->show();
        return;
    }
    SchoolHomeViewController* home = SchoolHomeViewController::initWithUrl(first->urlString);
    if (home->urlString().isEmpty()) {
        LOG_WARN("school home page not opened: the menu's address is not http or https");
        delete home;
        return;
    }
    zq_pushViewController(this, home, true);
}

void NewsViewController::viewWillAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillAppear(animated);
    // Items opened meanwhile show read.
    if (UITableView* table = contentTableView())
        table->reloadData();
}

void NewsViewController::viewDidAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void NewsViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBasePullRefreshTableViewController::viewWillDisappear(animated);
}

int NewsViewController::rowCountForItems(qsizetype itemCount, bool pagingEnded)
{
    if (itemCount == 0)
        return 1;
    if (!pagingEnded && itemCount >= 21 && itemCount % 10 == 1)
        return int(itemCount - 1);
    return int(itemCount);
}

QVariant NewsViewController::tableData() const
{
    return NewsCellHandler::dataOf(m_newsArray);
}

int NewsViewController::numberOfSectionsInTableView(UITableView* /*tableView*/)
{
    return m_newsArray ? 1 : 0;
}

int NewsViewController::numberOfRowsInSection(UITableView* /*tableView*/, int /*section*/)
{
    return m_newsArray ? rowCountForItems(m_newsArray->count(), m_pagingEnded) : 0;
}

qreal NewsViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, tableData()) : 0;
}

UITableViewCell* NewsViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, tableData());
}

void NewsViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, tableData());
}
