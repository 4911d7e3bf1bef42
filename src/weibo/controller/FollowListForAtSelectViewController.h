#pragma once

#include "sns/controller/FollowListForSelectViewController.h"

#include <QRectF>

#include <cstdint>

class FollowListForAtSelectViewController;

// The mention picker, told when a search over the follows begins and ends so that it can switch
// its own screen into search mode and back. Main thread.
class FollowListForAtSelectViewControllerDelegate {
public:
    virtual ~FollowListForAtSelectViewControllerDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch(FollowListForAtSelectViewController* list,
                                                        UISearchDisplayController* controller) = 0;
    virtual void searchDisplayControllerWillEndSearch(FollowListForAtSelectViewController* list,
                                                      UISearchDisplayController* controller) = 0;
};

// The mention picker's page of followed people: the people mentioned most recently (at most five,
// newest first) in a first section above all other followed people, each section titled. Picking
// a row is the follow picker's work, which hands the person to its delegate. Main thread.
class FollowListForAtSelectViewController : public FollowListForSelectViewController {
public:
    FollowListForAtSelectViewController(const QRectF& frame, bool multiSelect, bool needBtnAdd);
    static FollowListForAtSelectViewController* initWithFrame(const QRectF& frame, bool multiSelect, bool needBtnAdd);

    // Not owned: the picker clears it (or closes this) before it goes.
    FollowListForAtSelectViewControllerDelegate* atSelectDelegate() const { return m_atSelectDelegate; }
    void setAtSelectDelegate(FollowListForAtSelectViewControllerDelegate* delegate) { m_atSelectDelegate = delegate; }
    bool isSearch() const { return m_isSearch; }

    // Asks for the recently mentioned people again, then reloads the follows; each person's
    // record that arrives joins the first section (once) and reloads again. Answers of an
    // earlier call are dropped.
    void reloadTable() override;
    // The follow picker's path of the user's row, in the section of the other followed people.
    NSIndexPath pathForUid(quint64 uid) const;

    QString titleForHeaderInSection(UITableView* tableView, int section) override;
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    void searchDisplayControllerWillEndSearch(UISearchDisplayController* controller) override;

private:
    void addRecentPerson(const DetailUserInfoPtr& info);

    FollowListForAtSelectViewControllerDelegate* m_atSelectDelegate = nullptr; // not owned
    bool m_isSearch = false;
    std::uint64_t m_recentGeneration = 0;
};
