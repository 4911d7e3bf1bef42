#pragma once

#include "lottery/controller/LotteryRimSpin.h"
#include "lottery/controller/LotteryTopViewController.h"
#include "lottery/model/Jackpot.h"
#include "lottery/model/PrizeObj.h"
#include "lottery/model/Winning.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/category/LightStatusBarWhileShown.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class LotteryCell;
class UIButton;
class UIImageView;

// The prize draw: twenty prize cells on a rim around the begin button, which shows the draws
// left; the winners marquee across the top. A press starts the highlight running along the rim
// at once and sends the draw; once the service names the won category the highlight slows down
// and stops on a cell of it, and the prize view shows the win over the whole screen.
//
// The draws left are the backpack's count of the item type the screen spends: the ordinary
// ticket (10000) when made by ZqBaseViewController::create, a special-day type (10001..) by
// initWithItemType, which also shows that day's banner. The screen draws its own back button
// (no navigation header); the opener pushes it. The status bar draws light over its red top
// while it shows. Main thread: requests start, are kept and are cancelled here, and their
// replies come back here.
class LotteryViewController : public ZqBaseViewController, public LotteryTopViewControllerDelegate {
public:
    static inline const QString kLeaveFlashCountNotification = QStringLiteral("LotteryViewController_Leave_FlashCount");
    static inline const QString kLeaveShowCoverNotification = QStringLiteral("LotteryViewController_Leave_ShowCover");
    static inline const QString kCountFailedPrefix = QStringLiteral("获取抽奖次数失败：");
    static inline const QString kCountFailedText = QStringLiteral("获取抽奖次数失败");
    static inline const QString kUnusableResultText = QStringLiteral("哎呀出现异常了");
    static constexpr std::int64_t kOrdinaryTicketType = 10000;
    static constexpr int kRimSize = LotteryRimSpin::kRimSize;
    // The begin button's images of the draws left: the suffix, then units to thousands.
    static constexpr int kTimeImageTag = 100;
    static constexpr int kUnitsImageTag = 101;
    static constexpr int kThousandsImageTag = 104;
    static constexpr int kPrizeViewTag = 300;
    static constexpr std::int64_t kPictureSize = 128;

    // The prize-draw screen for the tickets of the item type.
    static LotteryViewController* initWithItemType(std::int64_t itemType);
    LotteryViewController();
    ~LotteryViewController() override;

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void initServiceData() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    // The back button's action (kept for callers that close a screen through its header).
    void leftHeaderButtonClick(UIButton* button) override;

    std::int64_t itemType() const { return m_itemType; }
    // Leaving in guide mode dismisses the first-run guide's screens up to the tab bar.
    void setFirstGuideLottery(bool guide) { m_bFirstGuideLottery = guide; }
    bool bFirstGuideLottery() const { return m_bFirstGuideLottery; }
    // 1 when a prize list opened the screen (the marquee's tap then leaves); set before pushing.
    int lotteryViewType() const { return m_lotteryViewType; }
    void setLotteryViewType(int type) { m_lotteryViewType = type; }
    // The single-prize screen that opened this one; kept, never read here.
    UIViewController* prizeDelegate() const { return m_prizeDelegate; }
    void setPrizeDelegate(UIViewController* controller) { m_prizeDelegate = controller; }

    // The marquee was tapped while it leaves on a tap: leave like the back button, posting no
    // count.
    void tapLotteryListResult() override;

    // The actions and flows, in the order a draw goes through them.
    void doBegin();
    void doBack();
    void requestLotteryList();
    void requestLotteryCountIsSendMessage();
    void requestLotteryExec();
    void doLottery();
    void move(int step);
    void showPrizeResult();
    void addLotteryCount();
    void addItemTypeImage();
    void reachabilityChanged(const platform::Notification& notification);

    // The place (column, row) of a rim position on the 5 x 7 grid, clockwise from the top left.
    static QPoint getPoint(int index);
    // 3, 2, 1 for screens 736, 667 and 568 points high, else 0.
    static int getScreenSizeType();

    // The state, for the screen's own views and for tests.
    std::int64_t lotteryCount() const { return m_lotteryCount; }
    std::uint64_t turnID() const { return m_turnID; }
    const QList<PrizeObj>& arrPrize() const { return m_arrPrize; }
    const QList<LotteryCell*>& arrPrizeView() const { return m_arrPrizeView; }
    float cellWidth() const { return m_cellWidth; }
    float cellHeight() const { return m_cellHeight; }
    UIButton* btnBegin() const { return m_btnBegin; }
    UIButton* btnBack() const { return m_btnBack; }
    UIImageView* itemTypeImage() const { return m_itemTypeImage; }
    LotteryTopViewController* topViewController() const { return m_topViewController; }
    bool doLotteryOver() const { return m_doLotteryOver; }
    bool isGetLotteryCountSuccess() const { return m_isGetLotteryCountSuccess; }
    const Winning& winPrizeInfo() const { return m_winPrizeInfo; }
    const LotteryRimSpin& spin() const { return m_spin; }
    const HTTPRequestOperation::Ptr& reqOperation() const { return m_reqOperation; }

    // The source of the pick among several cells of the won category (the lottery's shared
    // generator unless a test sets another).
    void setRandomSource(std::function<std::uint32_t()> random) { m_random = std::move(random); }

private:
    void layoutBackground();
    void layoutButtons();
    void layoutRim();
    void setButtonsTakeTouches(bool take);
    void cancelRequest();
    void leave(bool postCount);
    void dismissWholeGuild();
    void onJackpot(const QString& message, bool success, const std::optional<Jackpot>& jackpot);
    void onWinning(const HTTPRequestOperation::Ptr& operation, const QString& message, bool success,
                   const std::optional<Winning>& winning);
    void drawFailed(const QString& message);
    void highlight(int position, bool on);

    int m_lotteryViewType = 0;
    QPointer<UIViewController> m_prizeDelegate;           // not owned
    QPointer<LotteryTopViewController> m_topViewController; // a child controller: owned as such
    std::int64_t m_lotteryCount = 0;
    QList<PrizeObj> m_arrPrize;
    QList<LotteryCell*> m_arrPrizeView; // owned by the view
    float m_cellWidth = 0;
    float m_cellHeight = 0;
    UIButton* m_btnBegin = nullptr;        // owned by the view, like the two below
    UIButton* m_btnBack = nullptr;
    UIImageView* m_itemTypeImage = nullptr; // the special day's banner; none for other types
    bool m_bFirstGuideLottery = false;
    std::int64_t m_itemType = kOrdinaryTicketType;
    std::uint64_t m_turnID = 0;
    bool m_doLotteryOver = false;
    Winning m_winPrizeInfo;
    bool m_isGetLotteryCountSuccess = false;
    HTTPRequestOperation::Ptr m_reqOperation; // the running jackpot or draw request
    std::function<std::uint32_t()> m_random;
    LotteryRimSpin m_spin; // its pending steps go before the views they light
    platform::ObserverToken m_reachabilityToken;
    LightStatusBarWhileShown m_statusBar; // light over the red marquee and over the prize's veil
};
