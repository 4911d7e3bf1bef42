// The single-prize screen's load, its messages and the lottery button.
#include "lottery/controller/LotterySinglePrizeViewController.h"

#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotterySinglePrizeViewControllerDelegate.h"
#include "lottery/controller/detail/LotteryPrizeGrades.h"
#include "lottery/net/LotteryRequestNet.h"
#include "lottery/view/LOTTTableViewCell.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "org/core/OrgInterface.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/CALayer.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kWaitingBarHeight = 30;

} // namespace

LotterySinglePrizeViewController* LotterySinglePrizeViewController::initWithGrade(const LotterySinglePrizeMaker::Grade& grade)
{
    auto* screen = ZqBaseViewController::create<LotterySinglePrizeViewController>();
    screen->m_singleTitle = grade.singleTitle;
    screen->m_rank = grade.rank;
    screen->setParam(grade.param);
    screen->m_prizeArray = grade.prizeArray;
    screen->m_delegate = grade.delegate;
    return screen;
}

LotterySinglePrizeViewController::~LotterySinglePrizeViewController()
{
    if (m_scroll)
        m_scroll->setDelegate(nullptr);
    if (m_mainTableView) {
        m_mainTableView->setDelegate(nullptr);
        m_mainTableView->setDataSource(nullptr);
    }
    m_delegate = nullptr;
    // Out of a view, the popup and the strip are still the screen's.
    if (m_speechPopupView && !m_speechPopupView->superview())
        delete m_speechPopupView.data();
    if (m_lottcell && !m_lottcell->superview())
        delete m_lottcell.data();
}

void LotterySinglePrizeViewController::viewDidLoad()
{
    m_speechPopupView = new LOTTSpeechPopupView(QRectF(100, view()->frame().center().y(), 0, 0));
    createWinnersTable();
    showLoadingBar();
    requestWinners();
    LotteryBaseViewController::viewDidLoad();
}

void LotterySinglePrizeViewController::didReceiveMemoryWarning()
{
    LotteryBaseViewController::didReceiveMemoryWarning();
    LOG_INFO(u"收到内存警告类名:%@", u"LotterySinglePrizeViewController"_s);
}

void LotterySinglePrizeViewController::createWinnersTable()
{
    const QRectF frame = view()->frame();
    const qreal top = gNavigationHeaderHeight;
    m_mainTableView = new UITableView(QRectF(12, top + 12, frame.width() - 24, frame.height() - top - 24));
    m_mainTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_mainTableView->setShowsVerticalScrollIndicator(false);
    m_mainTableView->layer()->setCornerRadius(5);
    m_mainTableView->layer()->setBorderWidth(0.3);
    m_mainTableView->layer()->setBorderColor(QColor(Qt::lightGray));
    m_mainTableView->setTag(kTableTag);
    m_mainTableView->setDelegate(this);
    m_mainTableView->setDataSource(this);
    view()->addSubview(m_mainTableView);
}

void LotterySinglePrizeViewController::showLoadingBar()
{
    const QRectF frame = view()->frame();
    m_loadingView = new UIView(QRectF(frame.center().x() - 50, frame.center().y(), frame.width(), kWaitingBarHeight));
    m_loadingView->setAlpha(0.7);
    m_activityView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_activityView->setFrame(QRectF(0, 0, 30, kWaitingBarHeight));
    m_loadingView->addSubview(m_activityView);
    auto* label = new UILabel(QRectF(30, 0, 120, kWaitingBarHeight));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(Qt::transparent);
    label->setText(u"加载中..."_s);
    m_loadingView->addSubview(label);
    view()->addSubview(m_loadingView);
    m_activityView->startAnimating();
}

void LotterySinglePrizeViewController::requestWinners()
{
    m_request.start<std::optional<QList<TLotteryInfoLog>>>(
        this, [rank = m_rank](auto reply) { return LotteryRequestNet::getLotteryLogByRank(rank, std::move(reply)); },
        [this](const QString& message, bool success, const std::optional<QList<TLotteryInfoLog>>& winners) {
            if (!success) {
                createLocalView(message);
                return;
            }
            m_lotteryDataSource = winners.value_or(QList<TLotteryInfoLog>());
            if (!winners)
                createLocalView(kNoWinnerText);
            else
                groupWinnersByPrize();
        });
}

void LotterySinglePrizeViewController::groupWinnersByPrize()
{
    const std::shared_ptr<OrgInterface> org = OrgInterface::singleton();
    QPointer<LotterySinglePrizeViewController> guard(this);
    dispatch_async_counted(
        platform::DispatchQueue::global(platform::QueuePriority::Low),
        [guard, org, winners = m_lotteryDataSource, prizes = m_prizeArray]() mutable {
            QVariantList uids;
            for (const TLotteryInfoLog& winner : std::as_const(winners))
                uids.append(QVariant::fromValue<qint64>(winner.uid));
            const QHash<std::int64_t, QString> names = org ? lottery_detail::departmentNames(*org, uids)
                                                           : QHash<std::int64_t, QString>();
            for (TLotteryInfoLog& winner : winners)
                winner.deptName = names.value(winner.uid);
            // Every prize of the strip has its list, possibly empty; winners of other prizes
            // are not listed.
            QHash<std::int64_t, QList<TLotteryInfoLog>> byPrize;
            for (const TPrize& prize : std::as_const(prizes)) {
                QList<TLotteryInfoLog>& list = byPrize[prize.prize_id];
                for (const TLotteryInfoLog& winner : std::as_const(winners))
                    if (winner.prize_id == prize.prize_id)
                        list.append(winner);
            }
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, winners, byPrize] {
                if (!guard)
                    return;
                guard->m_lotteryDataSource = winners;
                guard->m_lotteryDic = byPrize;
                guard->createLocalView(std::nullopt);
            });
        });
}

void LotterySinglePrizeViewController::showSynTip(const QString& text)
{
    if (!m_speechPopupView)
        return;
    m_speechPopupView->setText(text, view()->frame());
    view()->addSubview(m_speechPopupView);
}

void LotterySinglePrizeViewController::createLocalView(const std::optional<QString>& text)
{
    if (text) {
        showSynTip(*text);
    } else {
        if (m_currentPrizeId == 0 && !m_prizeArray.isEmpty()) {
            m_currentPrizeId = m_prizeArray.first().prize_id;
            markSelectedBox();
        }
        reloadWinners();
    }
    m_loadingView->setHidden(true);
    m_activityView->stopAnimating();
}

void LotterySinglePrizeViewController::rightHeaderButtonClick(UIButton*)
{
    if (param() == 0) {
        if (m_delegate)
            m_delegate->LotterySinglePrizeViewControllerPopBack();
        UINavigationController* navigation = navigationController();
        if (!navigation)
            return;
        const QList<UIViewController*> stack = navigation->viewControllers();
        for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
            if (dynamic_cast<LotteryViewController*>(*it)) {
                navigation->popToViewController(*it, true);
                return;
            }
        }
    } else if (param() == 1) {
        auto* draw = ZqBaseViewController::create<LotteryViewController>();
        draw->setLotteryViewType(1);
        draw->setPrizeDelegate(this);
        zq_pushViewController(this, draw, true);
    }
}
