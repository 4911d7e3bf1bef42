#pragma once

#include "org/controller/OrgListViewController.h"

#include <cstdint>

class OrgListForSelectViewController;

// The host of a people picker: it keeps the selection (as a rule in a selection strip), the
// limits and the messages; the picker only asks and reports. Every record the picker passes is
// new and carries the user id. Each operation is optional: `answers...` says whether the host
// implements it. Main thread.
class OrgListForSelectDelegate : public OrgListViewControllerDelegate {
public:
    // Whether the person is chosen now.
    virtual bool answersIsSelected() const { return false; }
    virtual bool isSelected(const SelectedUserInfoPtr& /*user*/) { return false; }
    // Whether the person is fixed: chosen before picking began and not to be changed here.
    virtual bool answersIsSelectedOnInitData() const { return false; }
    virtual bool isSelectedOnInitData(const SelectedUserInfoPtr& /*user*/) { return false; }
    // A tap on the person: the host toggles the person (or refuses) and answers true when the
    // person is not chosen afterwards.
    virtual bool answersIsSelectedBeforeSelectOneUser() const { return false; }
    virtual bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& /*user*/) { return false; }
    // The search is about to begin or to end (a host may switch its own layout).
    virtual void searchDisplayControllerWillBeginSearch(OrgListForSelectViewController* /*picker*/,
                                                        UISearchDisplayController* /*controller*/)
    {
    }
    virtual void searchDisplayControllerWillEndSearch(OrgListForSelectViewController* /*picker*/,
                                                      UISearchDisplayController* /*controller*/)
    {
    }
};

// The organisation list as a people picker, embedded by the screens that add members to a
// group or a discussion (above a selection strip) and by single-choice pickers. Person rows of
// the tree and of the search results carry a mark that the host decides: fixed (chosen before,
// and one's own row, which nobody can choose here), chosen, or not; a tap asks the host to
// toggle the person and reports the person with the name. The marks are redrawn whenever the
// selection strip changes (event 3600), so they follow the strip wherever it was changed.
//
// In single choice (`bRadioButtonForCellSelected`, set by the host right after creation) rows
// show no mark but the fixed one, and a tap is reported at once. The picker holds no selection of
// its own. Main thread.
class OrgListForSelectViewController : public OrgListViewController {
public:
    static inline const QString kLeafReuseIdentifier = QStringLiteral("CheckedTreeLeafCell");
    static inline const QString kResultReuseIdentifier = QStringLiteral("searchResultCell");

    // Set the delegate with setDelegate(); a host of another kind is asked nothing.
    OrgListForSelectDelegate* selectDelegate() const;

    bool bRadioButtonForCellSelected() const { return m_bRadioButtonForCellSelected; }
    void setBRadioButtonForCellSelected(bool radio) { m_bRadioButtonForCellSelected = radio; }

    // Redraws the visible rows of the table that shows (the results while searching).
    void onSelectUserChange(const UiNotification& event);

    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    void searchDisplayControllerWillEndSearch(UISearchDisplayController* controller) override;

protected:
    using OrgListViewController::OrgListViewController;
    friend class OrgListViewController;

    void viewInit() override;
    void addNotify();

    UITableViewCell* treeCellForNode(UITableView* tableView, const NSIndexPath& indexPath, const TreeNodePtr& node) override;
    UITableViewCell* searchCellForEntry(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& entry) override;
    void didSelectLeaf(const NSIndexPath& indexPath, const TreeNodePtr& node) override;
    void didSelectSearchResult(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& entry) override;

public:
    // What a person's row shows, from the host's answers.
    enum class Mark { Fixed, Chosen, NotChosen };
    Mark markFor(std::uint64_t uid) const;

private:
    // The tap on a person's row: asks the host and marks the visible row (through `mark`).
    void choose(std::uint64_t uid, const QString& name, bool fromTree, const std::function<void(bool)>& mark);

    bool m_bRadioButtonForCellSelected = false;
};
