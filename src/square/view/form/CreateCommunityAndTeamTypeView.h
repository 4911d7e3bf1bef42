#pragma once

#include "uikit/UITableView.h"
#include "uikit/UIView.h"

#include <QList>

#include <memory>

struct CategoryInfo;
class CreateCommunityAndTeamSeperatorLineView;
class GroupService;

class CreateCommunityAndTeamTypeViewDelegate {
public:
    virtual ~CreateCommunityAndTeamTypeViewDelegate() = default;
    // The categories arrived: the owner makes room for `count` rows.
    virtual void resetScrollViewFrame(qint64 count) = 0;
};

// The category chooser of the create forms: a title band over one row per category, the chosen
// row marked. It loads the community or the team categories itself when made, tells its owner
// how many arrived, and keeps the chosen category's id in a one-element list (empty while
// nothing has arrived, which the owner then sends as it is). The first category is chosen when
// the list arrives. Main thread.
class CreateCommunityAndTeamTypeView : public UIView, private UITableViewDataSource, private UITableViewDelegate {
public:
    using Categories = QList<std::shared_ptr<CategoryInfo>>;
    static constexpr double kTitleHeight = 32;
    static constexpr double kRowHeight = 42;
    static inline const QString kCellIdentifier = QStringLiteral("TableSampleIndentifier");

    CreateCommunityAndTeamTypeView(const QRectF& frame, const QString& title, bool isCommunity);
    ~CreateCommunityAndTeamTypeView() override;

    void initData(bool isCommunity);
    void resetFrame();

    CreateCommunityAndTeamSeperatorLineView* lineView() const { return m_lineView; }
    UITableView* tableView() const { return m_tableView; }
    const Categories& typeArray() const { return m_typeArray; }
    const QList<quint64>& communityCategoryArray() const { return m_communityCategoryArray; }
    qint64 rowSelected() const { return m_rowSelected; }
    qint64 sectionSelected() const { return m_sectionSelected; }
    GroupService* groupService() const { return m_groupService.get(); }

    CreateCommunityAndTeamTypeViewDelegate* delegate() const { return m_delegate; }
    // Not owned; cleared before the delegate goes.
    void setDelegate(CreateCommunityAndTeamTypeViewDelegate* delegate) { m_delegate = delegate; }

    // The table's data source and delegate.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    void categoriesArrived(const Categories& list);

    CreateCommunityAndTeamSeperatorLineView* m_lineView = nullptr; // owned as a subview
    UITableView* m_tableView = nullptr;                           // owned as a subview
    Categories m_typeArray;
    QList<quint64> m_communityCategoryArray;
    qint64 m_rowSelected = 0;
    qint64 m_sectionSelected = 0;
    std::shared_ptr<GroupService> m_groupService;
    CreateCommunityAndTeamTypeViewDelegate* m_delegate = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
