#include "square/controller/SearchCommunityViewController.h"

#include "square/controller/SearchCommunityByCategoryResultViewController.h"
#include "square/controller/SearchCommunityResultViewController.h"
#include "square/controller/detail/CommunitySearchField.h"
#include "square/controller/handler/SearchCommunityPageCellHandlers.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UITapGestureRecognizer.h"

#include "platform/Log.h"

SearchCommunityViewController* SearchCommunityViewController::createWithHandlers()
{
    auto* page = ZqBaseViewController::create<SearchCommunityViewController>();
    auto categories = std::make_unique<SearchCommunityByCategoryCellHandler>(page, nullptr);
    page->setCellHandler(std::make_unique<SearchCommunityByHotWordCellHandler>(page, std::move(categories)));
    return page;
}

SearchCommunityViewController::~SearchCommunityViewController()
{
    if (m_searchTextFiled)
        m_searchTextFiled->setDelegate(nullptr);
}

void SearchCommunityViewController::initData()
{
    ZqBaseTableViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void SearchCommunityViewController::initContentView()
{
    ZqBaseTableViewController::initContentView();
    UITableView* table = contentTableView();
    table->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    const QPointer<SearchCommunityViewController> guard(this);
    auto* tap = new UITapGestureRecognizer([guard](UIGestureRecognizer*) {
        if (guard)
            guard->tapOnContentView();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    table->addGestureRecognizer(tap);
}

void SearchCommunityViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void SearchCommunityViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    const qreal width = view()->bounds().width();
    m_searchTextFiled = community_search::makeSearchField(
        QRectF(width / 8 + 5, gStatusBarOffset + 10, 7 * width / 8 - 20, 28), 2);
    m_searchTextFiled->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_searchTextFiled->setDelegate(this);
    navigationHeader()->headerView()->addSubview(m_searchTextFiled);
    m_searchTextFiled->becomeFirstResponder();
    loadData();
}

void SearchCommunityViewController::viewWillAppear(bool animated)
{
    ZqBaseTableViewController::viewWillAppear(animated);
    if (m_searchTextFiled && !m_searchTextFiled->isFirstResponder()) {
        m_searchTextFiled->setText(QString());
        m_searchTextFiled->becomeFirstResponder();
    }
}

void SearchCommunityViewController::viewDidAppear(bool animated)
{
    ZqBaseTableViewController::viewDidAppear(animated);
    // A field takes the keyboard only once it is in a window, which the page's view joins as it
    // appears.
    if (m_searchTextFiled && !m_searchTextFiled->isFirstResponder())
        m_searchTextFiled->becomeFirstResponder();
}

void SearchCommunityViewController::loadData()
{
    m_dataArray = SearchCommunityPageData();
    const QPointer<SearchCommunityViewController> guard(this);
    m_groupService->getHotWordListWithBlock(
        [guard](const QList<std::shared_ptr<HotWordInfo>>& words) {
            if (!guard)
                return;
            guard->m_dataArray = SearchCommunityPageData{words, {}, 1};
            guard->loadCategroyData();
        },
        [guard](const QString& message) {
            if (guard)
                guard->contentTableView()->reloadData();
            ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds);
        });
}

void SearchCommunityViewController::loadCategroyData()
{
    const QPointer<SearchCommunityViewController> guard(this);
    // Page size 1 asks the server for every category.
    m_groupService->getCommunityCategoryListWithPageSize(
        1,
        [guard](const QList<std::shared_ptr<CategoryInfo>>& categories) {
            if (!guard)
                return;
            guard->m_dataArray.categories = categories;
            guard->m_dataArray.lists = 2;
            guard->contentTableView()->reloadData();
        },
        [guard](const QString& message) {
            if (guard) {
                // The hot words show alone.
                guard->m_dataArray.categories.clear();
                guard->m_dataArray.lists = 2;
                guard->contentTableView()->reloadData();
            }
            ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds);
        });
}

int SearchCommunityViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_dataArray.lists >= 2 ? 2 : 0;
}

int SearchCommunityViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, QVariant::fromValue(m_dataArray))) : 0;
}

qreal SearchCommunityViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(m_dataArray)) : 0;
}

UITableViewCell* SearchCommunityViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (ZqBaseCellHandler* handler = cellHandler())
        return handler->cellForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(m_dataArray));
    return ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void SearchCommunityViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (ZqBaseCellHandler* handler = cellHandler())
        handler->didSelectRowAtIndexPath(tableView, indexPath, QVariant::fromValue(m_dataArray));
}

bool SearchCommunityViewController::shouldChangeCharactersInRange(UITextField*, NSRange, const QString& replacement)
{
    return replacement != kRefusedText;
}

bool SearchCommunityViewController::textFieldShouldReturn(UITextField* textField)
{
    LOG_INFO("-----  跳转到搜索结果页面");
    openKeywordResult(textField->text());
    return true;
}

void SearchCommunityViewController::tapOnContentView()
{
    if (m_searchTextFiled)
        m_searchTextFiled->resignFirstResponder();
}

void SearchCommunityViewController::openKeywordResult(const QString& text)
{
    zq_pushViewController(this, SearchCommunityResultViewController::createWithHotString(text), true);
}

void SearchCommunityViewController::openCategoryResult(const std::shared_ptr<CategoryInfo>& category)
{
    zq_pushViewController(this, SearchCommunityByCategoryResultViewController::createWithCategoryInfo(category), true);
}
