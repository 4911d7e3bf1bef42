#include "lottery/controller/LotteryTopViewController.h"

#include "lottery/controller/LotteryAllPrizeMaker.h"
#include "lottery/net/LotteryRequestNet.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "org/core/OrgInterface.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Analytics.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Services.h"

#include <QDateTime>

#include <array>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kMarqueeStep = 2;
constexpr qreal kRecycleGap = 10;
constexpr qreal kTwoLineStart = 55;
constexpr qreal kLineHeight = 30;
constexpr double kLoadFailureSeconds = 2;
const QStringList kEntryTextKeys = {u"organization"_s, u"name"_s, u"level"_s, u"Date"_s};

// The grade and the prize's name; grades past the tenth read as the tenth.
QString prizeLevelText(const PrizeInfo& prize)
{
    static const std::array<const char16_t*, 11> kGradeKeys = {
        u"LotteryTopView_lb_Text_specialAward", u"LotteryTopView_lb_Text_firstAward",
        u"LotteryTopView_lb_Text_secondAward",  u"LotteryTopView_lb_Text_thirdAward",
        u"LotteryTopView_lb_Text_fourthAward",  u"LotteryTopView_lb_Text_fifthAward",
        u"LotteryTopView_lb_Text_sixthAward",   u"LotteryTopView_lb_Text_seventhAward",
        u"LotteryTopView_lb_Text_eighthAward",  u"LotteryTopView_lb_Text_ninthAward",
        u"LotteryTopView_lb_Text_tenthAward",
    };
    const std::size_t grade = std::min<std::size_t>(prize.swRank, kGradeKeys.size() - 1);
    const QString format = platform::localizedString(QString::fromUtf16(kGradeKeys[grade]), u"Lottery"_s);
    return platform::format(format, prize.strPrizeName);
}

// One winner's entry; runs on a global queue, since the department comes from the directory's
// store.
QVariantMap entryFor(const LotteryLog& log, const std::shared_ptr<OrgInterface>& org)
{
    const QString department = org ? org->getDeptNameByUid(log.qwUid) : QString();
    return {
        {u"uid"_s, QVariant::fromValue<qulonglong>(log.qwUid)},
        {u"organization"_s, department.isNull() ? u""_s : department},
        {u"name"_s, log.strName},
        {u"level"_s, prizeLevelText(log.prizeInfo)},
        {u"Date"_s, QDateTime::fromSecsSinceEpoch(static_cast<qint64>(log.qwLotteryTime)).toString(u"MM-dd"_s)},
    };
}

LotteryEntryWidths widthsOf(const QVariantMap& entry)
{
    static const QFont font = UIFont::systemFontOfSize(14);
    LotteryEntryWidths widths;
    for (const QString& key : kEntryTextKeys)
        widths.insert(key, static_cast<float>(NSStringSizeWithFont(entry.value(key).toString(), font, QSizeF(2000, 30)).width()));
    return widths;
}

LotteryEntryWidths pairWidths(const QVariantMap& one, const QVariantMap& two)
{
    const LotteryEntryWidths first = widthsOf(one);
    const LotteryEntryWidths second = widthsOf(two);
    LotteryEntryWidths widths;
    for (const QString& key : kEntryTextKeys)
        widths.insert(key, std::max(first.value(key), second.value(key)));
    return widths;
}

void moveCellTo(UIView* view, qreal x, qreal y)
{
    QRectF frame = view->frame();
    frame.moveTo(x, y);
    view->setFrame(frame);
}

qreal cellRightEdge(const UIView* view)
{
    return view->frame().x() + view->frame().width();
}

} // namespace

LotteryTopViewController* LotteryTopViewController::initTwoLottery()
{
    auto* marquee = new LotteryTopViewController();
    marquee->configure(false);
    return marquee;
}

LotteryTopViewController* LotteryTopViewController::initSingleLottery()
{
    auto* marquee = new LotteryTopViewController();
    marquee->configure(true);
    return marquee;
}

LotteryTopViewController* LotteryTopViewController::initWithSingleLotteryWithPreController(UIViewController* controller)
{
    LotteryTopViewController* marquee = initSingleLottery();
    marquee->setFartherDelegate(controller);
    return marquee;
}

LotteryTopViewController::~LotteryTopViewController()
{
    if (m_netOperation)
        m_netOperation->cancel();
}

void LotteryTopViewController::configure(bool singleLine)
{
    m_isSingleLine = singleLine;
    UIView* strip = view();
    strip->setClipsToBounds(true);
    if (singleLine) {
        strip->setFrame(QRectF(0, 0, 320, 32));
        strip->setBackgroundColor(Qt::gray);
        strip->setAlpha(0.8);
    } else {
        strip->setFrame(QRectF(0, 0, 320, 65));
        auto* background = new UIImageView(QRectF(0, 0, 320, gStatusBarOffset + 65));
        background->setImage(UIImage::imageNamed(u"lottery_showbg.png"_s));
        background->setTag(kBackgroundTag);
        strip->addSubview(background);
    }
    auto* tap = new UITapGestureRecognizer([this, singleLine](UIGestureRecognizer* recognizer) {
        if (recognizer->state() != UIGestureRecognizerState::Ended)
            return;
        if (singleLine)
            handleSingleTapSingle(recognizer);
        else
            handleSingleTapTwo(recognizer);
    });
    strip->addGestureRecognizer(tap);
}

void LotteryTopViewController::closeView()
{
    m_timer.reset();
    m_fartherDelegate = nullptr;
}

void LotteryTopViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    requestLotteryLog();
}

void LotteryTopViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    m_isShow = true;
}

void LotteryTopViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    m_isShow = false;
}

void LotteryTopViewController::requestLotteryLog()
{
    m_isChangeLine = false;
    if (m_netOperation) {
        m_netOperation->cancel();
        m_netOperation.reset();
    }
    // Started, kept and cancelled on the main thread only.
    QPointer<LotteryTopViewController> guard = this;
    m_netOperation = LotteryRequestNet::getMarqueeWinningLogwithOperationBlock(
        [guard](const LotteryRequestNet::OperationPtr&, const QString& message, bool success,
                const std::optional<LotteryWinningLogs>& logs) {
            if (!guard)
                return;
            guard->m_netOperation.reset();
            if (!success) {
                ProgressHUDEx::instance().showDetailMsg(message, kLoadFailureSeconds);
                return;
            }
            guard->takeWinners(logs ? logs->prize : QList<LotteryLog>());
        });
}

void LotteryTopViewController::takeWinners(const QList<LotteryLog>& winners)
{
    if (winners.isEmpty()) {
        showNoWinners();
        return;
    }
    if (m_isSingleLine)
        platform::NotificationCenter::defaultCenter().post(kAddNotification);
    // Each entry is built on a global queue (the department is read from the directory's
    // store) and appended here in the order the entries complete.
    m_pendingEntries = static_cast<int>(winners.size());
    const std::shared_ptr<OrgInterface> org = OrgInterface::singleton();
    QPointer<LotteryTopViewController> guard = this;
    for (const LotteryLog& log : winners) {
        dispatch_async_counted(platform::DispatchQueue::global(), [guard, log, org] {
            QVariantMap entry = entryFor(log, org);
            platform::DispatchQueue::main()->async([guard, entry = std::move(entry)] {
                if (guard)
                    guard->appendEntry(entry);
            });
        });
    }
}

void LotteryTopViewController::appendEntry(const QVariantMap& entry)
{
    m_arrDataSoruce.append(entry);
    if (--m_pendingEntries > 0)
        return;
    if (m_arrDataSoruce.size() == 1 && !m_isSingleLine) {
        m_isSingleLine = true;
        m_isChangeLine = true;
    }
    if (!m_timer) {
        m_timer = std::make_unique<platform::Timer>();
        QPointer<LotteryTopViewController> guard = this;
        m_timer->start(platform::DispatchQueue::main(), std::chrono::milliseconds(kTickMilliseconds), true, [guard] {
            if (guard)
                guard->handleTimer();
        });
    }
}

void LotteryTopViewController::showNoWinners()
{
    if (m_isSingleLine) {
        view()->removeFromSuperview();
        return;
    }
    auto* label = new UILabel(QRectF(60, gStatusBarOffset, 260, 65));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(Qt::white);
    label->setText(kNoRecordText);
    view()->addSubview(label);
}

void LotteryTopViewController::handleTimer()
{
    if (m_arrDataSoruce.isEmpty() || !m_isShow)
        return;
    if (m_isSingleLine)
        runOneLine();
    else
        runTwoLine();
}

const QVariantMap& LotteryTopViewController::nextEntry()
{
    if (m_index >= m_arrDataSoruce.size())
        m_index = 0;
    return m_arrDataSoruce.at(m_index++);
}

QList<LotteryTopCellView*> LotteryTopViewController::movedCells(qreal& right, QList<LotteryTopCellView*>& gone)
{
    QList<LotteryTopCellView*> cells;
    for (UIView* child : view()->subviews()) {
        auto* cell = dynamic_cast<LotteryTopCellView*>(child);
        if (!cell)
            continue;
        moveCellTo(cell, cell->frame().x() - kMarqueeStep, cell->frame().y());
        if (cellRightEdge(cell) < 0)
            gone.append(cell);
        right = std::max(right, cellRightEdge(cell));
        cells.append(cell);
    }
    return cells;
}

void LotteryTopViewController::runOneLine()
{
    const qreal y = m_isChangeLine ? gStatusBarOffset : 0;
    qreal right = 0;
    QList<LotteryTopCellView*> gone;
    movedCells(right, gone);
    if (!gone.isEmpty()) {
        LotteryTopCellView* cell = gone.last();
        const QVariantMap& entry = nextEntry();
        cell->setContentWithElementContent(entry, widthsOf(entry));
        moveCellTo(cell, right + kRecycleGap, y);
        right = cellRightEdge(cell);
    }
    if (right < view()->frame().width()) {
        auto* cell = new LotteryTopCellView();
        cell->setFontColorToRed();
        const QVariantMap& entry = nextEntry();
        cell->setContentWithElementContent(entry, widthsOf(entry));
        cell->setTag(m_tagIndex++);
        moveCellTo(cell, right, y);
        view()->addSubview(cell);
    }
}

void LotteryTopViewController::runTwoLine()
{
    const qreal top = gStatusBarOffset;
    qreal right = kTwoLineStart;
    QList<LotteryTopCellView*> gone;
    movedCells(right, gone);
    const qreal measured = right;
    const auto fillPair = [this](LotteryTopCellView* upper, LotteryTopCellView* lower) {
        const QVariantMap first = nextEntry();
        const QVariantMap second = nextEntry();
        const LotteryEntryWidths widths = pairWidths(first, second);
        upper->setContentWithElementContent(first, widths);
        lower->setContentWithElementContent(second, widths);
    };
    if (gone.size() >= 2) {
        fillPair(gone.at(0), gone.at(1));
        moveCellTo(gone.at(0), right, top);
        moveCellTo(gone.at(1), right, top + kLineHeight);
    }
    if (measured < view()->frame().width()) {
        auto* upper = new LotteryTopCellView();
        auto* lower = new LotteryTopCellView();
        upper->setTag(m_tagIndex);
        lower->setTag(m_tagIndex + 1);
        m_tagIndex += 2;
        fillPair(upper, lower);
        moveCellTo(upper, right, top);
        moveCellTo(lower, right, top + kLineHeight);
        view()->addSubview(upper);
        view()->addSubview(lower);
    }
}

void LotteryTopViewController::openAllPrizes(int param)
{
    UIViewController* screen = LotteryAllPrizeMaker::createAllPrizeViewController(param);
    if (!screen) {
        LOG_INFO("the all-prizes screen is not available yet (param %d)", param);
        return;
    }
    zq_pushViewController(m_fartherDelegate, screen, true);
}

void LotteryTopViewController::handleSingleTapSingle(UIGestureRecognizer*)
{
    if (!m_fartherDelegate || m_lotteryTopType != 0)
        return;
    if (const auto analytics = platform::Services::analytics())
        analytics->event(u"朋友圈-中奖跑马灯"_s);
    openAllPrizes(1);
}

void LotteryTopViewController::handleSingleTapTwo(UIGestureRecognizer*)
{
    if (!m_fartherDelegate)
        return;
    if (m_lotteryTopType == 1) {
        if (auto* host = dynamic_cast<LotteryTopViewControllerDelegate*>(m_fartherDelegate.data()))
            host->tapLotteryListResult();
    } else if (m_lotteryTopType == 0) {
        openAllPrizes(0);
    }
}
