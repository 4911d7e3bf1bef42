#pragma once

#include "sns/model/YbQXPeopleSecretLove.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <memory>

class HTTPRequestOperation;
class UIButton;
class UIEvent;
class UILabel;

// The people the login user secretly loves, each with a button that cancels the love after a
// question, and the number of people who secretly love the login user; the right header button
// opens the rules. Both lists load once per screen. A dying or leaving screen cancels its
// requests. Main thread.
class YbQXVwCtrlPeopleSecretMgr : public ZqBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr qreal kRowHeight = 64;
    static inline const QString kCellIdentifier = QStringLiteral("SecretLoveCell");

    YbQXVwCtrlPeopleSecretMgr();
    ~YbQXVwCtrlPeopleSecretMgr() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void didMoveToParentViewController(UIViewController* parent) override;
    void rightHeaderButtonClick(UIButton* button) override;

    const QList<YbQXPeopleSecretLovePtr>& arrPeople() const { return m_people; }
    bool bReqOver() const { return m_reqOver; }
    bool bNetException() const { return m_netException; }
    std::uint64_t lliRemoveDest() const { return m_removeDest; }
    UITableView* tableView() const { return m_tableView; }
    UILabel* secretEmply() const { return m_secretEmply; }
    UILabel* secretAmount() const { return m_secretAmount; }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    void triggerRefreshSecretLoveDestWork();
    void triggerRefreshSecretLoveSourceWork();
    void OnRemove(UIButton* sender, UIEvent* event);
    void willDismissModalViewController();
    void prepareDismissViewController() override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;

private:
    UITableViewCell* createTableViewCell();
    void listAnswered(const QString& errorText, bool success, const QVariant& result);
    void countAnswered(bool success, const QVariant& result);
    void cancelLove();
    void cancelAnswered(const QString& errorText, bool success);
    void showEmptyTextIfNobody();

    QList<YbQXPeopleSecretLovePtr> m_people;
    bool m_reqOver = false;
    bool m_netException = false;
    std::uint64_t m_removeDest = 0;
    std::shared_ptr<HTTPRequestOperation> m_hoRefresh;
    std::shared_ptr<HTTPRequestOperation> m_hoSecretSrc;
    std::shared_ptr<HTTPRequestOperation> m_hoRemove;
    QPointer<UITableView> m_tableView;     // owned by the view
    QPointer<UILabel> m_secretEmply;       // owned by the view
    QPointer<UILabel> m_secretAmount;      // owned by the view
    QPointer<UILabel> m_secretTip;         // owned by the view
    QPointer<HUDPanelView> m_maskViewLoad; // owned by the view while shown
};
