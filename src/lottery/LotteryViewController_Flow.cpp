// The draw screen's requests and its draw: the jackpot on the rim, the draws left, the press,
// the draw's reply and the spin towards the won cell.
#include "lottery/LotteryViewController.h"

#include "lottery/net/LotteryRequestNet.h"
#include "lottery/view/LotteryCell.h"
#include "lottery/view/LotteryPrizeView.h"

#include "backpack/core/BackPackInterface.h"
#include "foundation/category/CommonMethods.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "uikit/UIButton.h"
#include "user/core/CurUserInfo.h"

#include "platform/Reachability.h"
#include "platform/Bundle.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kOverlaySeconds = 2;
constexpr int kFinishedTurnStatus = 409;
constexpr int kNoTicketStatus = 403;

void showOverlay(const QString& text)
{
    ProgressHUDEx::instance().showDetailMsg(text, kOverlaySeconds);
}

int statusCodeOf(const HTTPRequestOperation::Ptr& operation)
{
    const auto response = operation ? operation->response() : std::nullopt;
    return response ? response->statusCode : 0;
}

} // namespace

void LotteryViewController::cancelRequest()
{
    if (m_reqOperation)
        m_reqOperation->cancel();
    m_reqOperation.reset();
}

void LotteryViewController::setButtonsTakeTouches(bool take)
{
    m_btnBegin->setUserInteractionEnabled(take);
    m_btnBack->setEnabled(take);
}

void LotteryViewController::requestLotteryList()
{
    cancelRequest();
    const QPointer<LotteryViewController> guard(this);
    m_reqOperation = LotteryRequestNet::getJackpotListWithOperationBlock(
        [guard](const HTTPRequestOperation::Ptr& operation, const QString& message, bool success,
                const std::optional<Jackpot>& jackpot) {
            if (!guard || guard->m_reqOperation != operation)
                return;
            guard->m_reqOperation.reset();
            guard->onJackpot(message, success, jackpot);
        });
}

void LotteryViewController::onJackpot(const QString& message, bool success, const std::optional<Jackpot>& jackpot)
{
    if (!success) {
        showOverlay(message);
        return;
    }
    // A jackpot without categories fills no cell: it counts as none, and nothing can be drawn.
    if (!jackpot || !jackpot->categories() || jackpot->categories()->isEmpty())
        return;
    const QList<Award>& categories = *jackpot->categories();
    m_turnID = jackpot->turnID;
    m_arrPrize.clear();
    const std::int64_t unitId = CurUserInfo::instance().dwUnitId();
    for (int i = 0; i < kRimSize; ++i) {
        const Award& award = categories.at(i % categories.size());
        m_arrPrize.append(PrizeObj::initWithAward(award, i));
        LotteryCell* cell = m_arrPrizeView.at(i);
        cell->setCellDescrip(award.cate_name);
        cell->setCellImageNormal(LotteryRequestNet::getOneAwardImage(award.cate_id, unitId, kPictureSize));
    }
    m_btnBegin->setEnabled(true);
}

void LotteryViewController::requestLotteryCountIsSendMessage()
{
    const auto backpack = BackPackInterface::backPackInterface();
    if (!backpack)
        return;
    // Not kept: a count that answers after the screen went finds the guard empty.
    const QPointer<LotteryViewController> guard(this);
    backpack->netReqGetItemCountByType(
        m_itemType, [guard](const BackpackNetRequest::OperationPtr&, const QString& message, bool success,
                            const QVariant& count) {
            if (!guard)
                return;
            if (success) {
                guard->m_lotteryCount = count.toLongLong();
                guard->addLotteryCount();
                guard->m_isGetLotteryCountSuccess = true;
                return;
            }
            showOverlay(kCountFailedPrefix + message);
            guard->setButtonsTakeTouches(true);
            guard->m_isGetLotteryCountSuccess = false;
        });
}

void LotteryViewController::doBegin()
{
    setButtonsTakeTouches(false);
    if (!m_isGetLotteryCountSuccess) {
        showOverlay(kCountFailedText);
    } else if (m_lotteryCount <= 0) {
        showOverlay(platform::localizedString(u"LotteryViewController_alert_Msg_NoLotteryTimes"_s, u"Lottery"_s));
    } else if (CommonMethods::isNetworkAvaible(true)) {
        doLottery();
        requestLotteryExec();
        return;
    }
    setButtonsTakeTouches(true);
}

void LotteryViewController::requestLotteryExec()
{
    cancelRequest();
    const QPointer<LotteryViewController> guard(this);
    m_reqOperation = LotteryRequestNet::lottery(
        m_turnID, m_itemType,
        [guard](const HTTPRequestOperation::Ptr& operation, const QString& message, bool success,
                const std::optional<Winning>& winning) {
            if (!guard || guard->m_reqOperation != operation)
                return;
            guard->m_reqOperation.reset();
            guard->onWinning(operation, message, success, winning);
        });
    if (!m_reqOperation) // nobody is logged in: no reply will come to stop the spin
        drawFailed({});
}

void LotteryViewController::onWinning(const HTTPRequestOperation::Ptr& operation, const QString& message,
                                      bool success, const std::optional<Winning>& winning)
{
    if (!success) {
        const int status = statusCodeOf(operation);
        if (status == kFinishedTurnStatus)
            requestLotteryList();
        else if (status == kNoTicketStatus)
            requestLotteryCountIsSendMessage();
        drawFailed(message);
        return;
    }
    QList<int> cells;
    if (winning) {
        for (const PrizeObj& prize : std::as_const(m_arrPrize)) {
            if (prize.awardObj.cate_id == winning->cate_id)
                cells.append(prize.index);
        }
    }
    if (cells.isEmpty()) {
        drawFailed(kUnusableResultText);
        return;
    }
    m_winPrizeInfo = *winning;
    m_spin.setWinLotteryIndex(cells.at(static_cast<qsizetype>(m_random() % static_cast<std::uint32_t>(cells.size()))));
    requestLotteryCountIsSendMessage();
    m_doLotteryOver = true;
}

void LotteryViewController::drawFailed(const QString& message)
{
    if (!message.isEmpty())
        showOverlay(message);
    setButtonsTakeTouches(true);
    m_spin.setWinLotteryIndex(LotteryRimSpin::kDrawFailed);
}

void LotteryViewController::doLottery()
{
    m_spin.doLottery();
}

void LotteryViewController::move(int step)
{
    m_spin.move(step);
}

void LotteryViewController::highlight(int position, bool on)
{
    if (position >= 0 && position < m_arrPrizeView.size())
        m_arrPrizeView.at(position)->setSeled(on);
}

void LotteryViewController::showPrizeResult()
{
    auto* prizeView = new LotteryPrizeView(QRectF(0, 0, view()->bounds().width(), view()->bounds().height()));
    prizeView->setViewController(this);
    prizeView->setTag(kPrizeViewTag);
    prizeView->setLotteryInfo(m_winPrizeInfo);
    view()->addSubview(prizeView);

    highlight(m_spin.winLotteryIndex(), false);
    m_spin.setWinLotteryIndex(LotteryRimSpin::kNoWin);
    setButtonsTakeTouches(true);
}

void LotteryViewController::reachabilityChanged(const platform::Notification& notification)
{
    const auto* monitor = std::any_cast<std::shared_ptr<platform::Reachability>>(&notification.object);
    if (!monitor || !*monitor || !(*monitor)->isReachable())
        return;
    if (m_arrPrize.size() != kRimSize)
        requestLotteryList();
    if (!m_isGetLotteryCountSuccess)
        requestLotteryCountIsSendMessage();
}
