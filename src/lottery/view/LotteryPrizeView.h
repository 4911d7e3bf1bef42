#pragma once

#include "lottery/model/Winning.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIView.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <memory>

class ImageLoadOperation;
class UIButton;
class UIImageView;
class UILabel;
class UIViewController;

// The prize just won on the draw screen: over the dimmed screen a fireworks burst plays, the
// view shows the prize's grade, picture and name and one button to take it. Taking depends on
// the win's type: type 1 and 3 confirm in an alert and send the claim, type 2 opens the
// earn-points screen. The draw screen creates it with its whole view as frame (tag kViewTag),
// sets itself as viewController, fills it and adds it on top; the view takes every touch until
// one of its actions removes it, and then deletes itself. A claim keeps the view until the
// service answers: success removes it, a failure shows its message for 2 s and the get button
// tries again. A win of another type closes on the get button. Main thread.
class LotteryPrizeView : public UIView, public UIAlertViewDelegate {
public:
    static constexpr int kViewTag = 300;
    static constexpr int kAlertTag = 101;

    // Builds the view over `frame` and starts the fireworks.
    explicit LotteryPrizeView(const QRectF& frame);
    // Cancels a running claim.
    ~LotteryPrizeView() override;

    // The screen that shows the view (kept weakly); follow-up screens are pushed from it.
    // These hide UIView's own controller link, which only a controller's root view uses.
    UIViewController* viewController() const { return m_viewController; }
    void setViewController(UIViewController* controller) { m_viewController = controller; }

    // Fills grade, name and picture from the win, and takes its prize id and type.
    void setLotteryInfo(const Winning& winning);

    // The get button's action.
    void doCheck();
    // Offers the prize on the second-hand market (pushed from viewController) and removes the view.
    void doCancel();
    // Either button of the view's alert sends the claim.
    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    // The fireworks: four bursts, one per quadrant in random order, 0.2 s apart.
    void fireAnimation();
    // One burst centred on the point; its image view goes after 1.27 s.
    void showAnimationWithCenterPoint(const QPointF& point);
    void deleteView(UIView* view);

    // 0 until set; 1, 2 or 3 from the win's flag.
    int LotteryType() const { return m_lotteryType; }
    std::int64_t prizeNum() const { return m_prizeNum; }
    UILabel* rank() const { return m_rank; }
    UILabel* name() const { return m_name; }
    UIImageView* prize() const { return m_prize; }
    UIButton* getButton() const { return m_getButton; }
    // The running claim, or none.
    const HTTPRequestOperation::Ptr& verifyOperation() const { return m_verifyOperation; }

private:
    void showClaimAlert(const QString& message);
    void sendClaim();
    void claimAnswered(bool success, const QString& message);
    void close();

    QPointer<UIViewController> m_viewController; // not owned
    int m_lotteryType = 0;
    std::int64_t m_prizeNum = 0;
    UILabel* m_rank = nullptr; // owned by this view, like every element below
    UILabel* m_name = nullptr;
    UIImageView* m_prize = nullptr;
    UIButton* m_getButton = nullptr;
    HTTPRequestOperation::Ptr m_verifyOperation;
    std::shared_ptr<ImageLoadOperation> m_imageOperation;
};
