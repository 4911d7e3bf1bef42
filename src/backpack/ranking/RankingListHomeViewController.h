#pragma once

#include "backpack/core/RankingListMainParamsBean.h"
#include "backpack/ranking/RankingListTableViewController.h"

#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIScrollView.h"

#include <QDate>
#include <QPointer>

#include <cstdint>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;

// The rankings' home: a title bar with the filter button, the tabs "鲜花榜" and "暗恋榜" and a
// pager with one ranking page per tab, each made the first time its tab shows (only the first
// takes the caller's parameters and organisation choice). When a page loads last week's
// ranking, a bar with that week's dates slides out below the tabs for a moment. Main thread.
class RankingListHomeViewController : public ZqBaseViewController,
                                      public CustomSegmentControlDelegate,
                                      public UIScrollViewDelegate,
                                      public RankingListTableViewControllerDelegate {
public:
    static constexpr qreal kTabBarHeight = 37;
    static constexpr qreal kWeekBarHeight = 30;

    ~RankingListHomeViewController() override;

    // The tab to open (0 flowers, 1 secret love) and then the current one.
    std::int64_t rankType() const { return m_rankType; }
    void setRankType(std::int64_t rankType) { m_rankType = rankType; }
    const RankingListMainParamsBean& mainParamsBean() const { return m_mainParamsBean; }
    void setMainParamsBean(const RankingListMainParamsBean& params) { m_mainParamsBean = params; }
    const std::shared_ptr<YbQXPhotoWallFilterCondition>& filterCondition() const { return m_filterCondition; }
    void setFilterCondition(std::shared_ptr<YbQXPhotoWallFilterCondition> condition)
    {
        m_filterCondition = condition ? std::move(condition) : std::make_shared<YbQXPhotoWallFilterCondition>();
    }

    RankingListTableViewController* flowerViewController() const { return m_flowerViewController; }
    RankingListTableViewController* secretViewController() const { return m_secretViewController; }
    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* selectImageView() const { return m_selectImageView; }
    UIScrollView* mainScrollView() const { return m_mainScrollView; }
    UIView* weekTipView() const { return m_weekTipView; }
    UILabel* weekTipLabel() const { return m_weekTipLabel; }
    UIButton* rightBtn() const { return m_rightBtn; }

    // "周排行榜 yyyy年MM月dd日~MM月dd日": the Monday-to-Sunday week that ends on the latest
    // Sunday, today included (the year again when the Sunday is in another year).
    static QString weekText(const QDate& today);

    void viewDidLoad() override;
    void leftHeaderButtonClick(UIButton* button) override;
    // The filter button: opens the filter for the current tab's page.
    void rightHeaderButtonClick(UIButton* button) override;

    void onShowFlowerWall();
    void onShowSecretWall();
    // Sets the filter button's title for the current tab's page.
    void alreadyFiltIcon();
    // Applies the filter's result (rank type, parameters, condition already set here) to the
    // current tab's page and reloads it.
    void hasFiltrateHandle();
    void removeSubViewController();

    // CustomSegmentControlDelegate.
    void changeToIndex(qint64 index) override;
    void doubleClickIndex(qint64) override {}
    // UIScrollViewDelegate: the marker follows the pager.
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    // RankingListTableViewControllerDelegate: 1 plays the week bar.
    void lastWeekTipShow(std::int64_t history) override;

private:
    void createScrollView();
    void createWeekTipView();
    void drawTitleView();
    void createHeadTabViewForUniversity();
    void showTab(std::int64_t tab);
    void changeScrollView();
    void rankingListInit(std::int64_t tab);
    RankingListTableViewController* currentList() const;

    std::int64_t m_rankType = 0;
    RankingListMainParamsBean m_mainParamsBean;
    std::shared_ptr<YbQXPhotoWallFilterCondition> m_filterCondition = std::make_shared<YbQXPhotoWallFilterCondition>();
    QPointer<RankingListTableViewController> m_flowerViewController; // a child
    QPointer<RankingListTableViewController> m_secretViewController; // a child
    QPointer<CustomSegmentControl> m_segmentControl;                 // owned by the view
    QPointer<UIImageView> m_selectImageView;                         // owned by the tab bar
    QPointer<UIScrollView> m_mainScrollView;                         // owned by the view
    QPointer<UIView> m_weekTipView;                                  // owned by the view
    QPointer<UILabel> m_weekTipLabel;                                // owned by the week bar
    QPointer<UIButton> m_rightBtn;                                   // owned by the header
    QString m_weekText;
};
