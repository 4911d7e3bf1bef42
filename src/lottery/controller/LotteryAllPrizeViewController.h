#pragma once

#include "lottery/controller/LotteryBaseViewController.h"
#include "lottery/controller/LotterySinglePrizeViewControllerDelegate.h"
#include "lottery/controller/detail/LotteryKeptRequest.h"
#include "lottery/controller/detail/LotteryPictureLoads.h"
#include "lottery/model/TLotteryInfoLog.h"
#include "lottery/model/TLotteryLogList.h"
#include "lottery/model/TPrize.h"
#include "lottery/view/LOTTSpeechPopupView.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "uikit/UITableView.h"

#include "platform/Timer.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UITableViewCell;

// Every grade of the prize draw with its prizes, and under each prize a strip of its winners
// crawling leftwards; a prize nobody won offers "我来试试", a grade with winners "更多" (its
// single-prize screen). Opened from the winners marquee: `param` 0 from a draw screen's marquee
// (the draw actions go back to it), 1 from the marquee elsewhere (they open a new draw screen).
//
// The prize list and then the winners list load once when the view loads; the departments of
// the winners and the grouping into grades run on a low-priority queue, and the table is made
// on the main thread only once that is done. Requests start, are kept and are cancelled on the
// main thread. The crawl timers (0.05 s, shared clock) belong to the screen: viewDisappear
// stops them, and so does the screen's release. Main thread.
class LotteryAllPrizeViewController : public LotteryBaseViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public LotterySinglePrizeViewControllerDelegate {
public:
    static constexpr int kTickMilliseconds = 50;
    static constexpr qreal kStripWidth = 214;
    static constexpr qreal kGradeLineHeight = 39;
    static constexpr qreal kPrizeBlockHeight = 86;
    static constexpr std::int64_t kPictureSize = 128;
    // The grade line's views.
    static constexpr int kIconTag = 1000;
    static constexpr int kTitleTag = 1001;
    static constexpr int kCountTag = 1002;
    static constexpr int kMoreTag = 1003;
    // A winner view's upper and lower lines: avatar, department, name, date.
    static constexpr int kUpperAvatarTag = 100;
    static constexpr int kLowerAvatarTag = 120;

    static inline const QString kTitle = QStringLiteral("抽奖列表");
    static inline const QString kNoPrizeText = QStringLiteral("暂无奖品信息");
    static inline const QString kNoWinnerText = QStringLiteral("暂无中奖信息");
    static inline const QString kNobodyWonText = QStringLiteral("暂无人中奖,是不是你呀~");
    static inline const QString kTryText = QStringLiteral("我来试试");
    static inline const QString kMoreText = QStringLiteral("更多");

    // The three winner views of a prize's strip and the prize whose winners they rotate.
    struct CrawlStrip {
        std::array<QPointer<UIView>, 3> views;
        std::int64_t prizeId = 0;
    };

    LotteryAllPrizeViewController();
    ~LotteryAllPrizeViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void didMoveToParentViewController(UIViewController* parent) override;

    // The list screen's hooks: the title, the back button and the lottery button.
    QString topCenterName() const override { return kTitle; }
    bool isContainTopLeftBtn() const override { return true; }
    bool isContainTopRightBtn() const override { return true; }
    void rightHeaderButtonClick(UIButton* button) override;

    // The single-prize screen goes back to the draw screen.
    void LotterySinglePrizeViewControllerPopBack() override;

    // Stops the crawls and the spinner.
    void viewDisappear();
    void stopTimer();
    // The text in the popup 64 points from the top, fading in 3 s.
    void showSynTip(const QString& text);
    // With a text: shows it and hides the loading bar; without: groups the lists into grades.
    void createLocalView(const std::optional<QString>& text);
    // The Chinese numeral of index + 1 ("一" for 0); grades above 20 carry on ("二十一").
    static QString numberChangeWithInt(int index);

    // The actions.
    void moreHandle(UIButton* button);
    void tryHandle(UIButton* button);
    // One crawl step of a grade's strips: each view 1 point to the left, and the view that has
    // gone out on the left joins behind the one that has just come in whole.
    void handleSecondTimer(const QList<CrawlStrip>& strips);

    // The table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // The state, for the screen's own views and for tests.
    const QList<TLotteryLogList>& prizeDataSource() const { return m_prizeDataSource; }
    const QList<TLotteryLogList>& lotteryDataSource() const { return m_lotteryDataSource; }
    const QList<QList<TPrize>>& allPrizeArray() const { return m_allPrizeArray; }
    const QHash<std::int64_t, QList<TLotteryInfoLog>>& lotteryDic() const { return m_lotteryDic; }
    int runningTimerCount() const;
    bool firstLoadFlag() const { return m_firstLoadFlag; }
    UIView* loadingView() const { return m_loadingView; }
    UIActivityIndicatorView* activityView() const { return m_activityView; }
    UITableView* centerTableView() const { return m_centerTableView; }
    LOTTSpeechPopupView* speechPopupView() const { return m_speechPopupView; }
    const HTTPRequestOperation::Ptr& reqOperation() const { return m_request.operation(); }


private:
    // The load, in the order it runs (LotteryAllPrizeViewController.cpp).
    void showLoadingBar();
    void requestPrizeList();
    void requestWinnerList();
    void lookUpDepartments();
    void groupIntoGrades();
    void createTable();

    // A grade's cell, its prize blocks and strips (LotteryAllPrizeViewController_Cells.cpp).
    UITableViewCell* makeGradeCell(int row, const QString& reuseIdentifier);
    UIView* makePrizeBlock(const TPrize& prize, int index, QList<CrawlStrip>& strips);
    void addGradeLine(UITableViewCell* cell, int row);
    void refreshGradeLine(UITableViewCell* cell, int row) const;
    void startCrawl(const QList<CrawlStrip>& strips);
    // Writes the winners into the view's tagged lines and sizes it to them.
    void layoutWinners(UIView* view, const QList<TLotteryInfoLog>& winners);
    UIView* lotteryDetailViewWithInfo(std::int64_t prizeId, qreal x);
    void changeUpViewWithData(std::int64_t prizeId, UIView* view);
    // The first one or two winners of the prize, moved to the end of its list.
    QList<TLotteryInfoLog> takeShownWinners(std::int64_t prizeId);
    UITableViewCell* getCellFromContentviewSubview(UIView* view) const;
    void openDrawScreen();

    std::vector<std::unique_ptr<platform::Timer>> m_timerArray;
    QList<TLotteryLogList> m_prizeDataSource;
    QList<TLotteryLogList> m_lotteryDataSource;
    QList<QList<TPrize>> m_allPrizeArray;
    QHash<std::int64_t, QList<TLotteryInfoLog>> m_lotteryDic;
    UIActivityIndicatorView* m_activityView = nullptr; // owned by the loading bar
    UIView* m_loadingView = nullptr;                   // owned by the view
    UITableView* m_centerTableView = nullptr;          // owned by the view
    QPointer<LOTTSpeechPopupView> m_speechPopupView;   // owned by the view while shown, else here
    bool m_firstLoadFlag = false;
    lottery_detail::LotteryKeptRequest m_request; // the running prize or winners request
    lottery_detail::LotteryPictureLoads m_pictureLoads; // the pictures' and avatars' running loads
};
