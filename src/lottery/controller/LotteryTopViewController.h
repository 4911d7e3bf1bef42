#pragma once

#include "lottery/model/LotteryLog.h"
#include "lottery/view/LotteryTopCellView.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "uikit/UIViewController.h"

#include "platform/Timer.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class UIGestureRecognizer;

// What a host that sets lotteryTopType 1 answers when its marquee is tapped (the draw screen
// opened from a prize list leaves).
class LotteryTopViewControllerDelegate {
public:
    virtual ~LotteryTopViewControllerDelegate() = default;
    virtual void tapLotteryListResult() = 0;
};

// The winners marquee: a strip that scrolls the latest winners from right to left, loaded once
// from the lottery's marquee log when its view loads and cycled for as long as it lives. Two
// forms: two lines over a background picture (the draw screen's top, entries in pairs), or one
// grey line (made for a host by the lottery interface). A tap opens the all-prizes screen from
// the host (fartherDelegate), or with lotteryTopType 1 tells the host tapLotteryListResult.
// The host adds the marquee's view, forwards its appearance (the strip moves only while shown)
// and calls closeView when it goes; the scroll timer is the marquee's own and dies with it.
// Main thread.
class LotteryTopViewController : public UIViewController {
public:
    static constexpr int kBackgroundTag = 99;
    static constexpr int kFirstCellTag = 80;
    static constexpr int kTickMilliseconds = 100;
    static inline const QString kAddNotification = QStringLiteral("YbQXNotification_LotteryTopView_Add");
    static inline const QString kNoRecordText = QStringLiteral("暂无中奖记录，祝您好运！");

    // The two-line form (320 x 65; the draw screen makes it S + 65 high).
    static LotteryTopViewController* initTwoLottery();
    // The one-line form (320 x 32).
    static LotteryTopViewController* initSingleLottery();
    // The one-line form for a host.
    static LotteryTopViewController* initWithSingleLotteryWithPreController(UIViewController* controller);
    // Cancels a running load.
    ~LotteryTopViewController() override;

    UIViewController* fartherDelegate() const { return m_fartherDelegate; }
    void setFartherDelegate(UIViewController* controller) { m_fartherDelegate = controller; }
    // What a tap does: 0 opens the all-prizes screen, 1 (two lines only) asks the host.
    int lotteryTopType() const { return m_lotteryTopType; }
    void setLotteryTopType(int type) { m_lotteryTopType = type; }

    // Stops and drops the scroll timer and forgets the host; the view stays where it is.
    void closeView();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The one scroll tick (every 0.1 s while the timer runs).
    void handleTimer();
    void handleSingleTapSingle(UIGestureRecognizer* recognizer);
    void handleSingleTapTwo(UIGestureRecognizer* recognizer);

    const QList<QVariantMap>& arrDataSoruce() const { return m_arrDataSoruce; }
    int index() const { return m_index; }
    bool isSingleLine() const { return m_isSingleLine; }
    bool isChangeLine() const { return m_isChangeLine; }
    bool isShow() const { return m_isShow; }
    bool hasTimer() const { return m_timer != nullptr; }
    const HTTPRequestOperation::Ptr& netOperation() const { return m_netOperation; }

private:
    LotteryTopViewController() = default;
    void configure(bool singleLine);
    void requestLotteryLog();
    void takeWinners(const QList<LotteryLog>& winners);
    void appendEntry(const QVariantMap& entry);
    void showNoWinners();
    // The entry at index (from the start again past the end); index moves on.
    const QVariantMap& nextEntry();
    // Moves every cell 2 points left: the cells, those now off the left border (in subview
    // order), and the largest right edge, from `right` up.
    QList<LotteryTopCellView*> movedCells(qreal& right, QList<LotteryTopCellView*>& gone);
    void runOneLine();
    void runTwoLine();
    void openAllPrizes(int param);

    QPointer<UIViewController> m_fartherDelegate; // not owned
    int m_lotteryTopType = 0;
    QList<QVariantMap> m_arrDataSoruce;
    int m_pendingEntries = 0; // entries still being built
    int m_index = 0;
    int m_tagIndex = kFirstCellTag;
    std::unique_ptr<platform::Timer> m_timer;
    bool m_isSingleLine = false;
    bool m_isChangeLine = false;
    HTTPRequestOperation::Ptr m_netOperation;
    bool m_isShow = false;
};
