#include "lottery/controller/LotteryAllPrizeViewController.h"

#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotterySinglePrizeMaker.h"
#include "lottery/controller/detail/LotteryPrizeGrades.h"
#include "lottery/net/LotteryRequestNet.h"
#include "lottery/view/LOTTSpeechPopupView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "org/core/OrgInterface.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kLoadingBarHeight = 30;

} // namespace

LotteryAllPrizeViewController::LotteryAllPrizeViewController() = default;

LotteryAllPrizeViewController::~LotteryAllPrizeViewController()
{
    stopTimer();
    if (m_centerTableView) {
        m_centerTableView->setDelegate(nullptr);
        m_centerTableView->setDataSource(nullptr);
    }
    if (m_activityView)
        m_activityView->stopAnimating();
    // Between two texts the popup is out of the view and so still the screen's.
    if (m_speechPopupView && !m_speechPopupView->superview())
        delete m_speechPopupView.data();
}

void LotteryAllPrizeViewController::viewDidLoad()
{
    m_speechPopupView = new LOTTSpeechPopupView(QRectF(100, 64, 0, 0));
    showLoadingBar();
    requestPrizeList();
    LotteryBaseViewController::viewDidLoad();
}

void LotteryAllPrizeViewController::viewWillDisappear(bool animated)
{
    LotteryBaseViewController::viewWillDisappear(animated);
    if (isBeingDismissed())
        viewDisappear();
}

void LotteryAllPrizeViewController::didMoveToParentViewController(UIViewController* parent)
{
    LotteryBaseViewController::didMoveToParentViewController(parent);
    if (!parent)
        viewDisappear();
}

void LotteryAllPrizeViewController::viewDisappear()
{
    stopTimer();
    if (m_activityView)
        m_activityView->stopAnimating();
}

void LotteryAllPrizeViewController::stopTimer()
{
    for (const auto& timer : m_timerArray)
        timer->stop();
    m_timerArray.clear();
}

int LotteryAllPrizeViewController::runningTimerCount() const
{
    return int(std::count_if(m_timerArray.begin(), m_timerArray.end(),
                             [](const auto& timer) { return timer->isActive(); }));
}

void LotteryAllPrizeViewController::LotterySinglePrizeViewControllerPopBack()
{
    viewDisappear();
}

void LotteryAllPrizeViewController::showSynTip(const QString& text)
{
    if (!m_speechPopupView)
        return;
    m_speechPopupView->setText(text, view()->frame());
    view()->addSubview(m_speechPopupView);
}

void LotteryAllPrizeViewController::createLocalView(const std::optional<QString>& text)
{
    if (!text) {
        groupIntoGrades();
        return;
    }
    showSynTip(*text);
    m_loadingView->setHidden(true);
}

QString LotteryAllPrizeViewController::numberChangeWithInt(int index)
{
    static const std::array<QString, 10> digits{u""_s, u"一"_s, u"二"_s, u"三"_s, u"四"_s,
                                                u"五"_s, u"六"_s, u"七"_s, u"八"_s, u"九"_s};
    const int number = index + 1;
    if (number < 1)
        return {};
    if (number >= 100)
        return QString::number(number);
    const int tens = number / 10;
    const int units = number % 10;
    if (tens == 0)
        return digits.at(units);
    return (tens == 1 ? QString() : digits.at(tens)) + u"十"_s + digits.at(units);
}

void LotteryAllPrizeViewController::rightHeaderButtonClick(UIButton*)
{
    if (param() == 0)
        zq_popViewControllerAnimated(this, true);
    else if (param() == 1)
        openDrawScreen();
}

void LotteryAllPrizeViewController::tryHandle(UIButton*)
{
    if (param() == 0) {
        viewDisappear();
        zq_popViewControllerAnimated(this, true);
    } else if (param() == 1) {
        openDrawScreen();
    }
}

void LotteryAllPrizeViewController::openDrawScreen()
{
    auto* draw = ZqBaseViewController::create<LotteryViewController>();
    draw->setLotteryViewType(1);
    zq_pushViewController(this, draw, true);
}

void LotteryAllPrizeViewController::moreHandle(UIButton* button)
{
    UITableViewCell* cell = getCellFromContentviewSubview(button);
    const NSIndexPath path = cell && m_centerTableView ? m_centerTableView->indexPathForCell(cell) : NSIndexPath();
    if (!path.isValid() || path.row() >= m_allPrizeArray.size()) {
        LOG_INFO("something Panic happens");
        return;
    }
    const int row = path.row();
    LotterySinglePrizeMaker::Grade grade;
    grade.singleTitle = platform::format("%@等奖", numberChangeWithInt(row));
    grade.rank = row + 1;
    grade.param = param();
    grade.prizeArray = m_allPrizeArray.at(row);
    grade.delegate = this;
    UIViewController* single = LotterySinglePrizeMaker::createSinglePrizeViewController(grade);
    if (!single) {
        LOG_INFO("the single-prize screen is not available (grade %lld)", grade.rank);
        return;
    }
    zq_pushViewController(this, single, true);
}

void LotteryAllPrizeViewController::showLoadingBar()
{
    m_loadingView = new UIView(QRectF(0, gNavigationHeaderHeight, view()->frame().width(), kLoadingBarHeight));
    m_loadingView->setAlpha(0.7);
    auto* label = new UILabel(QRectF(40, 0, 120, kLoadingBarHeight));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Right);
    label->setText(u"加载中..."_s);
    m_loadingView->addSubview(label);
    m_activityView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_activityView->setFrame(QRectF(180, 0, 30, kLoadingBarHeight));
    m_activityView->startAnimating();
    m_loadingView->addSubview(m_activityView);
    view()->addSubview(m_loadingView);
}

void LotteryAllPrizeViewController::requestPrizeList()
{
    m_request.start<std::optional<QList<TLotteryLogList>>>(
        this, [](auto reply) { return LotteryRequestNet::getPrizeListwithOperationBlock(std::move(reply)); },
        [this](const QString& message, bool success, const std::optional<QList<TLotteryLogList>>& groups) {
            if (!success) {
                createLocalView(message);
                return;
            }
            m_prizeDataSource = groups.value_or(QList<TLotteryLogList>());
            if (m_prizeDataSource.isEmpty())
                createLocalView(kNoPrizeText);
            else
                requestWinnerList();
        });
}

void LotteryAllPrizeViewController::requestWinnerList()
{
    m_request.start<std::optional<QList<TLotteryLogList>>>(
        this, [](auto reply) { return LotteryRequestNet::getLotteryLogListwithOperationBlock(std::move(reply)); },
        [this](const QString& message, bool success, const std::optional<QList<TLotteryLogList>>& groups) {
            if (!success) {
                createLocalView(message);
                return;
            }
            m_lotteryDataSource = groups.value_or(QList<TLotteryLogList>());
            // Without any winners there is no grade to show.
            if (m_lotteryDataSource.isEmpty())
                createLocalView(kNoWinnerText);
            else
                lookUpDepartments();
        });
}

void LotteryAllPrizeViewController::lookUpDepartments()
{
    const QVariantList uids = lottery_detail::winnerUids(m_lotteryDataSource);
    const std::shared_ptr<OrgInterface> org = OrgInterface::singleton();
    QPointer<LotteryAllPrizeViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [guard, uids, org] {
        QHash<std::int64_t, QString> names;
        if (org)
            names = lottery_detail::departmentNames(*org, uids);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, names = std::move(names)] {
            if (!guard)
                return;
            guard->m_lotteryDataSource = lottery_detail::withDepartments(guard->m_lotteryDataSource, names);
            guard->createLocalView(std::nullopt);
        });
    });
}

void LotteryAllPrizeViewController::groupIntoGrades()
{
    QPointer<LotteryAllPrizeViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [guard, prizes = m_prizeDataSource, winners = m_lotteryDataSource] {
                               lottery_detail::LotteryPrizeGrades grades =
                                   lottery_detail::groupPrizesByGrade(prizes, winners);
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [guard, grades = std::move(grades)] {
                                                          if (!guard)
                                                              return;
                                                          guard->m_allPrizeArray = grades.allPrizeArray;
                                                          guard->m_lotteryDic = grades.lotteryDic;
                                                          guard->createTable();
                                                      });
                           });
}

void LotteryAllPrizeViewController::createTable()
{
    if (m_centerTableView)
        return;
    const QRectF bounds = view()->frame();
    const qreal top = gNavigationHeaderHeight;
    m_centerTableView = new UITableView(QRectF(12, top + 12, bounds.width() - 24, bounds.height() - top - 24));
    m_centerTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_centerTableView->setShowsVerticalScrollIndicator(false);
    m_centerTableView->layer()->setCornerRadius(5);
    m_centerTableView->layer()->setBorderWidth(0.3);
    m_centerTableView->layer()->setBorderColor(QColor(Qt::lightGray));
    m_centerTableView->setDelegate(this);
    m_centerTableView->setDataSource(this);
    view()->insertSubviewBelow(m_centerTableView, m_loadingView);
    m_loadingView->setHidden(true);
}

int LotteryAllPrizeViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_allPrizeArray.size());
}

qreal LotteryAllPrizeViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.row() >= m_allPrizeArray.size())
        return 0;
    const auto prizes = qreal(m_allPrizeArray.at(indexPath.row()).size());
    return prizes == 0 ? 0 : kPrizeBlockHeight * prizes + 44;
}
