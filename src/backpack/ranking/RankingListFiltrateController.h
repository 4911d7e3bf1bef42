#pragma once

#include "backpack/core/RankingListMainParamsBean.h"

#include "org/controller/OrgTreeViewController.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class RankingListHomeViewController;

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

// The rankings' filter: everybody, men or women; this week or last week; the whole unit or one
// organisation node. The gender and week choices change the filter's own copy of the page's
// parameters and reach the page only through the confirm button; an organisation choice goes
// into the page's own condition at once. Main thread, except the unit name's look-up on a
// low-priority global queue (not counted: the screen waits for it).
class RankingListFiltrateController : public ZqBaseViewController, public OrgTreeViewControllerDelegate {
public:
    static constexpr int kGenderTagBase = 100;
    static constexpr int kWeekTagBase = 200;

    ~RankingListFiltrateController() override;

    // Set by the home before the push.
    std::int64_t rankType() const { return m_rankType; }
    void setRankType(std::int64_t rankType) { m_rankType = rankType; }
    RankingListHomeViewController* mainDelegate() const { return m_mainDelegate; }
    void setMainDelegate(RankingListHomeViewController* home) { m_mainDelegate = home; }
    const RankingListMainParamsBean& mainParamsBean() const { return m_mainParamsBean; }
    void setMainParamsBean(const RankingListMainParamsBean& params) { m_mainParamsBean = params; }
    const std::shared_ptr<YbQXPhotoWallFilterCondition>& filterCondition() const { return m_filterCondition; }
    void setFilterCondition(std::shared_ptr<YbQXPhotoWallFilterCondition> condition)
    {
        m_filterCondition = condition ? std::move(condition) : std::make_shared<YbQXPhotoWallFilterCondition>();
    }

    UIButton* genderButton() const { return m_genderButton; }
    UIButton* manButton() const { return m_manButton; }
    UIButton* womanButton() const { return m_womanButton; }
    UIButton* weekButton() const { return m_weekButton; }
    UIButton* lastWeekButton() const { return m_lastWeekButton; }
    UILabel* schoolLabel() const { return m_schoolLabel; }
    // None for a user of user type 2.
    UIView* organizationView() const { return m_organizationView; }

    void viewDidLoad() override;

    // The action of the five choice buttons; none only refreshes the organisation text.
    void selectSexCondition(UIButton* button);
    void onReSet();
    void onSelectOkClick();
    void showSelectTableViewClick();
    void didSelectTreeNode(const TreeNodePtr& node) override;
    void refreshSchoolText();

private:
    void createGenderView();
    void createWeekView();
    void createOrganizationView();
    UIButton* choiceButton(const QRectF& frame, const QString& titleKey, int tag);
    UIButton* wideButton(const QRectF& frame, const QString& titleKey, const UIImage& background);
    static void styleChoice(UIButton* button, bool selected);

    std::int64_t m_rankType = 0;
    QPointer<RankingListHomeViewController> m_mainDelegate;
    RankingListMainParamsBean m_mainParamsBean;
    std::shared_ptr<YbQXPhotoWallFilterCondition> m_filterCondition = std::make_shared<YbQXPhotoWallFilterCondition>();
    QPointer<UIButton> m_genderButton;     // these are owned by the view
    QPointer<UIButton> m_manButton;
    QPointer<UIButton> m_womanButton;
    QPointer<UIButton> m_weekButton;
    QPointer<UIButton> m_lastWeekButton;
    QPointer<UILabel> m_schoolLabel;       // owned by the organisation box
    QPointer<UIView> m_organizationView;
};
