#pragma once

#include "square/model/CommunityRecords.h"
#include "square/model/SearchRecords.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "uikit/UITextField.h"

#include <QList>
#include <QMetaType>
#include <QPointer>

#include <memory>

class GroupService;

// What the community search page shows: its hot words and its categories, and how many of the
// two lists have arrived (the rows appear once both have, or once the categories failed).
struct SearchCommunityPageData {
    QList<std::shared_ptr<HotWordInfo>> hotWords;
    QList<std::shared_ptr<CategoryInfo>> categories;
    int lists = 0;
};
Q_DECLARE_METATYPE(SearchCommunityPageData)

// The community search page: a keyword field in the header (focused at once), the row of hot
// words and the grid of categories; each opens its result screen. Loads once, when its view
// loads; coming back clears and focuses the field. Its chain is the hot-word handler, then the
// category handler. Main thread.
class SearchCommunityViewController : public ZqBaseTableViewController, public UITextFieldDelegate {
public:
    static constexpr double kFailureSeconds = 1.0;
    static inline const QString kRefusedText = QStringLiteral("search");

    // The page as the community browse opens it, with its two handlers.
    static SearchCommunityViewController* createWithHandlers();

    ~SearchCommunityViewController() override;

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void loadData();
    void loadCategroyData();

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    bool shouldChangeCharactersInRange(UITextField* textField, NSRange range, const QString& replacement) override;
    bool textFieldShouldReturn(UITextField* textField) override;
    void tapOnContentView();

    // Opens the keyword result screen for `text`, as typed.
    void openKeywordResult(const QString& text);
    // Opens the result screen of a category.
    void openCategoryResult(const std::shared_ptr<CategoryInfo>& category);

    UITextField* searchTextFiled() const { return m_searchTextFiled; }
    const SearchCommunityPageData& dataArray() const { return m_dataArray; }
    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }

private:
    QPointer<UITextField> m_searchTextFiled; // owned by the navigation header
    std::shared_ptr<GroupService> m_groupService;
    SearchCommunityPageData m_dataArray;
};
