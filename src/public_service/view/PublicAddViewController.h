#pragma once

#include "public_service/model/PublicSrvInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QPointer>


// "添加公众号": searches the public platform for accounts by name (one answer with every match,
// shortest names first) and lists them; a row opens the account's chat when the user follows it
// and its info screen otherwise, a row's logo always the info screen. Main thread.
class PublicAddViewController : public ZqBaseViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UISearchBarDelegate {
public:
    static inline const QString kTitle = QStringLiteral("添加公众号");
    static inline const QString kHint = QStringLiteral("查找公众号，享受更多服务");
    static inline const QString kNotFoundFormat = QStringLiteral("对不起，找不到和“%@”有关的公众号");
    static inline const QString kPlaceholder = QStringLiteral("输入公众号名称");
    static inline const QString kCellIdentifier = QStringLiteral("SearchCell");

    PublicAddViewController();
    ~PublicAddViewController() override;

    const QList<PublicSrvInfo>& publicArray() const { return m_publicArray; }
    UISearchBar* publicSearchBar() const { return m_publicSearchBar; }
    UITableView* publicTableView() const { return m_publicTableView; }
    UILabel* alertLabel() const { return m_alertLabel; }

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void viewDidLoad() override;

    // Searches for the bar's trimmed text.
    void loadData();
    // The records of an answer, shortest names first.
    static QList<PublicSrvInfo> sortedByNameLength(QList<PublicSrvInfo> records);
    // Opens the record's chat when the store says it is followed, else its info screen (always
    // the info screen with `infoOnly`).
    void openResult(const PublicSrvInfo& info, bool infoOnly);

    bool searchBarShouldBeginEditing(UISearchBar* searchBar) override;
    bool searchBarShouldEndEditing(UISearchBar* searchBar) override;
    void searchBarSearchButtonClicked(UISearchBar* searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Events 5002 and 5012; main thread.
    void handleUnsubscribeNotification(const QString& pspid);

private:
    void showAnswer(const QList<PublicSrvInfo>& records, const QString& searched);
    UILabel* makeAlertLabel();

    QList<PublicSrvInfo> m_publicArray;
    QPointer<UISearchBar> m_publicSearchBar; // owned by the table (its header)
    QPointer<UITableView> m_publicTableView; // owned by the view
    QPointer<UILabel> m_alertLabel;          // owned by the view while shown, else by this screen
    // Answers to an earlier search than the latest are dropped.
    quint64 m_searchGeneration = 0;
    NotificationObservers m_observers; // last: its registrations go first
};
