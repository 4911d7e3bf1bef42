#pragma once

#include "backpack/flower/FlowerInfoListViewController.h"
#include "backpack/flower/FlowerMessageViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"

#include <QPointer>
#include <QPointF>
#include <QString>

#include <cstdint>

// Where the current user looks after their flowers: three tabs over a paged area. Tab 0 shows
// the flowers received, as the givers' ranking or as the list of givers (a header button
// switches, and the choice is remembered across launches); tab 1 the people the user gave
// flowers to; tab 2 the user's flower messages. Each tab's screen is made the first time the
// tab is shown (tab 0 makes both of its views) and then kept, with its rows, for the screen's
// life. Set the tab to open on before the view loads. Main thread.
class FlowersManageViewController : public ZqBaseViewController,
                                    public UIScrollViewDelegate,
                                    public CustomSegmentControlDelegate {
public:
    // The user default naming tab 0's view: kShowsList or kShowsRanking.
    static inline const QString kFlowerReceiverInfoKey = QStringLiteral("FlowerReceiverInfo");
    // btnType: what tab 0 shows (the button offers the other).
    static constexpr std::int64_t kShowsList = 10;
    static constexpr std::int64_t kShowsRanking = 11;
    static constexpr std::int64_t kMessageTab = 2;
    static constexpr qreal kTabBarHeight = 37;

    ~FlowersManageViewController() override;

    std::int64_t currentSelectedIndex() const { return m_currentSelectedIndex; }
    void setCurrentSelectedIndex(std::int64_t index) { m_currentSelectedIndex = index; }
    std::int64_t btnType() const { return m_btnType; }

    void viewDidLoad() override;

    // Makes tab `index` current, making its screens on its first visit.
    void showContentForScollView(std::int64_t index);
    // Switches tab 0 between the ranking and the list, and remembers the choice.
    void onRigthBtn();

    // A tap on another tab (a tap on the selected one does nothing).
    void changeToIndex(qint64 index) override;

    // The paged area.
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    CustomSegmentControl* tabBarView() const { return m_tabBarView; }
    UIImageView* selectImageView() const { return m_selectImageView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    UIButton* rightBtn() const { return m_rightBtn; }
    ReceiveFlowerRankingViewController* receiveFlowerMostController() const { return m_receiveFlowerMostController; }
    FlowerInfoListViewController* receiveFlowerNewestController() const { return m_receiveFlowerNewestController; }
    FlowerInfoListViewController* sendFlowerInfoController() const { return m_sendFlowerInfoController; }
    FlowerMessageViewController* messageFlowerInfoController() const { return m_messageFlowerInfoController; }

private:
    void buildRightButton();
    void buildTabBar();
    void buildContentScrollView();
    void setRightButtonTitle();
    void storeBtnType(std::int64_t type);
    // Adds the screen as a child whose view fills page `page` of the paged area.
    void addPage(UIViewController* child, int page);
    ReceiveFlowerRankingViewController* makeRanking();
    FlowerInfoListViewController* makeList(std::uint64_t listType, int page);

    std::int64_t m_currentSelectedIndex = 0;
    std::int64_t m_btnType = kShowsRanking;
    QPointF m_preScrollPoint;
    QPointF m_curScrollPoint;
    QPointer<CustomSegmentControl> m_tabBarView; // owned by the view
    QPointer<UIImageView> m_selectImageView;     // owned by the tab bar
    QPointer<UIScrollView> m_contentScrollView;  // owned by the view
    QPointer<UIButton> m_rightBtn;               // owned by the view
    // Children of this screen, each from its first showing.
    QPointer<ReceiveFlowerRankingViewController> m_receiveFlowerMostController;
    QPointer<FlowerInfoListViewController> m_receiveFlowerNewestController;
    QPointer<FlowerInfoListViewController> m_sendFlowerInfoController;
    QPointer<FlowerMessageViewController> m_messageFlowerInfoController;
};
