#pragma once

#include "sns/controller/relation/PeoplePageListViewController.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "foundation_sdk/ui/ZEBViewFrame.h"

class UIButton;
class UIEvent;

// The login user's black list in pages of 20 (counted from 0), each row with a button that
// takes the person off the list at once; an overlay covers the rows while a removal runs. The
// title names the user given at creation, while the rows are always the signed-in user's black
// list, as the service answers. Main thread.
class YbQXVwCtrlPeopleBlackList : public PeoplePageListViewController {
public:
    static constexpr int kPageSize = 20;

    YbQXVwCtrlPeopleBlackList(std::uint64_t uid, const QString& userName);
    ~YbQXVwCtrlPeopleBlackList() override;

    void viewDidLoad() override;
    void willDismissModalViewController() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    const QList<YbQXPeopleFansPtr>& arrPeople() const { return records(); }
    std::uint64_t lliRemoveDest() const { return m_removeDest; }
    bool isRemoving() const { return m_hoRemove != nullptr; }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    // A row's remove button: takes that row's person off the black list.
    void OnRemove(UIButton* sender, UIEvent* event);
    void showMaskViewForModal(const QString& text);
    void hideMaskViewForModal();

protected:
    QString titleKey() const override;
    std::shared_ptr<HTTPRequestOperation> requestPage(std::int64_t page, PageBlock block) override;
    UITableViewCell* createTableViewCell() override;
    void fillCell(UITableViewCell* cell, const YbQXPeopleFans& record) override;

private:
    void removalAnswered(const QString& errorText, bool success);

    std::uint64_t m_removeDest = 0;
    std::shared_ptr<HTTPRequestOperation> m_hoRemove;
    QPointer<HUDPanelView> m_maskViewLoad; // owned by the view while shown
};
