#pragma once

#include "lottery/controller/LotteryBaseViewController.h"
#include "lottery/controller/LotterySinglePrizeMaker.h"
#include "lottery/controller/detail/LotteryKeptRequest.h"
#include "lottery/controller/detail/LotteryPictureLoads.h"
#include "lottery/model/TLotteryInfoLog.h"
#include "lottery/model/TPrize.h"
#include "lottery/view/LOTTSpeechPopupView.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "uikit/UITableView.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

class LOTTTableViewCell;
class LotterySinglePrizeViewControllerDelegate;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;

// One grade of the prize draw in detail: a paged strip of the grade's prizes (three to a page,
// with arrows and swipes) over the winners of the selected prize, one per row. Opened by the
// all-prizes screen's "更多" with the grade's title, rank, prizes and its `param` (0: the lists
// came from a draw screen, which the lottery button returns to; 1: the button opens a new one).
//
// The grade's winners load once when the view loads; their departments and the grouping by
// prize run on a low-priority queue, and the table shows them only after the hand-back. The
// request starts, is kept and is cancelled on the main thread. Main thread.
class LotterySinglePrizeViewController : public LotteryBaseViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate {
public:
    static constexpr int kTableTag = 200;
    static constexpr qreal kStripHeight = 120;
    static constexpr qreal kStripWidth = 234;
    static constexpr int kPrizesPerPage = 3;
    static constexpr std::int64_t kPictureSize = 128;
    // A winner row's views.
    static constexpr int kAvatarTag = 100;
    static constexpr int kDeptTag = 101;
    static constexpr int kNameTag = 102;
    static constexpr int kDateTag = 103;
    static inline const QString kNoWinnerText = QStringLiteral("暂无中奖信息");
    static inline const QColor kSelectedBorder = QColor(110, 185, 130);

    // The screen of the grade, as "更多" opens it; the caller pushes it.
    static LotterySinglePrizeViewController* initWithGrade(const LotterySinglePrizeMaker::Grade& grade);
    ~LotterySinglePrizeViewController() override;

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    // The list screen's hooks: the grade's title, the back button and the lottery button.
    QString topCenterName() const override { return m_singleTitle; }
    bool isContainTopLeftBtn() const override { return true; }
    bool isContainTopRightBtn() const override { return true; }
    void rightHeaderButtonClick(UIButton* button) override;

    // The text in the popup at mid-height, fading in 3 s.
    void showSynTip(const QString& text);
    // With a text: shows it; without: selects the first prize unless one is selected and shows
    // the winners. Either way the loading bar goes.
    void createLocalView(const std::optional<QString>& text);

    // The strip's actions.
    void handleSingleTap(UIView* box);
    void leftArrowHandle(UIButton* button);
    void rightArrowHandle(UIButton* button);
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    // The table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;

    // The state, for the screen's own views and for tests.
    std::int64_t rank() const { return m_rank; }
    const QString& singleTitle() const { return m_singleTitle; }
    const QList<TPrize>& prizeArray() const { return m_prizeArray; }
    LotterySinglePrizeViewControllerDelegate* delegate() const { return m_delegate; }
    bool isPrizeNumberShow() const { return m_isPrizeNumberShow; }
    std::int64_t currentIndex() const { return m_currentIndex; }
    std::int64_t currentPrizeId() const { return m_currentPrizeId; }
    const QList<TLotteryInfoLog>& lotteryDataSource() const { return m_lotteryDataSource; }
    const QHash<std::int64_t, QList<TLotteryInfoLog>>& lotteryDic() const { return m_lotteryDic; }
    const QList<UIView*>& imageViewArray() const { return m_imageViewArray; }
    const QList<UILabel*>& labelArray() const { return m_labelArray; }
    const QList<UILabel*>& nameLabelArray() const { return m_nameLabelArray; }
    UIView* loadingView() const { return m_loadingView; }
    UITableView* mainTableView() const { return m_mainTableView; }
    UIButton* leftButton() const { return m_leftButton; }
    UIButton* rightButton() const { return m_rightButton; }
    UIScrollView* scroll() const { return m_scroll; }
    LOTTSpeechPopupView* speechPopupView() const { return m_speechPopupView; }
    const HTTPRequestOperation::Ptr& reqOperation() const { return m_request.operation(); }

private:
    LotterySinglePrizeViewController() = default;
    friend class ZqBaseViewController; // create()

    // The load (LotterySinglePrizeViewController.cpp).
    void createWinnersTable();
    void showLoadingBar();
    void requestWinners();
    void groupWinnersByPrize();

    // The strip and the rows (LotterySinglePrizeViewController_Strip.cpp).
    LOTTTableViewCell* makeStrip();
    void addPrize(UIView* strip, const TPrize& prize, int index);
    void showPrizeNumbers();
    void markSelectedBox();
    // Reloads the winners table, keeping the strip out of the section views it deletes.
    void reloadWinners();
    int pageOfStrip() const;
    int lastPage() const;
    UITableViewCell* makeWinnerCell(const QString& identifier);
    void fillWinnerCell(UITableViewCell* cell, const TLotteryInfoLog& winner, bool firstRow);

    std::int64_t m_rank = 0;
    QString m_singleTitle;
    QList<TPrize> m_prizeArray;
    LotterySinglePrizeViewControllerDelegate* m_delegate = nullptr; // not owned, outlives the screen
    bool m_isPrizeNumberShow = false;
    std::int64_t m_currentIndex = 0;
    std::int64_t m_currentPrizeId = 0;
    QList<TLotteryInfoLog> m_lotteryDataSource;
    QHash<std::int64_t, QList<TLotteryInfoLog>> m_lotteryDic;
    QList<UIView*> m_imageViewArray;  // owned by the strip, like the labels
    QList<UILabel*> m_labelArray;
    QList<UILabel*> m_nameLabelArray;
    UIView* m_loadingView = nullptr;                   // owned by the view
    UIActivityIndicatorView* m_activityView = nullptr; // owned by the loading bar
    UITableView* m_mainTableView = nullptr;            // owned by the view
    UIButton* m_leftButton = nullptr;                  // owned by the strip cell, like the scroll view
    UIButton* m_rightButton = nullptr;
    UIScrollView* m_scroll = nullptr;
    QPointer<LOTTSpeechPopupView> m_speechPopupView; // owned by the view while shown, else here
    QPointer<LOTTTableViewCell> m_lottcell;          // the strip: the table's header while shown, else here
    lottery_detail::LotteryKeptRequest m_request;    // the running winners request
    lottery_detail::LotteryPictureLoads m_pictureLoads; // the pictures' and avatars' running loads
};
