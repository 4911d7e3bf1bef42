#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "uikit/UITextField.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class GroupService;

// The communities found for a keyword, twenty a page, each drawn with the words the server
// matched in the keyword. Its own search field in the header searches again in place; the
// header's right button clears the search, the field then widening over it until the next
// first keystroke. Every answer belongs to the search that asked it: a new search (or the
// clear button) cancels what is under way, and an answer asked before it is dropped. Main
// thread.
class SearchCommunityResultViewController : public ZqBasePullRefreshTableViewController, public UITextFieldDelegate {
public:
    static constexpr double kRowHeight = 67;
    static constexpr double kFailureSeconds = 1.0;

    // The screen as every opener makes it: its keyword handler and the keyword, ready to push.
    static SearchCommunityResultViewController* createWithHotString(const QString& hotString);

    ~SearchCommunityResultViewController() override;

    void setHotString(const QString& hotString) { m_hotString = hotString; }
    const QString& hotString() const { return m_hotString; }

    void initData() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;

    void loadSearchData();
    void loadMoreData() override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void rightHeaderButtonClick(UIButton* button) override;
    bool shouldChangeCharactersInRange(UITextField* textField, NSRange range, const QString& replacement) override;
    bool textFieldShouldReturn(UITextField* textField) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    UITextField* searchTextFiled() const { return m_searchTextFiled; }
    // None before the first answer and after the clear button.
    const std::optional<QList<std::shared_ptr<CommunityDetailInfo>>>& searchArray() const { return m_searchArray; }
    const std::optional<QStringList>& hotwordArray() const { return m_hotwordArray; }
    bool isFirstEdite() const { return m_isFirstEdite; }
    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }

private:
    // The width by which the field covers or uncovers the clear button.
    qreal clearButtonRoom();
    void resizeSearchField(qreal by);
    // Starts a new search: what earlier searches asked is cancelled, and dropped if it answers.
    quint64 beginSearch();

    QString m_hotString;
    QPointer<UITextField> m_searchTextFiled; // owned by the navigation header
    std::optional<QList<std::shared_ptr<CommunityDetailInfo>>> m_searchArray;
    std::optional<QStringList> m_hotwordArray;
    bool m_isFirstEdite = false;
    std::shared_ptr<GroupService> m_groupService;
    quint64 m_searchGeneration = 0;
};
