#include "experience/controller/HqMoreScoreViewController.h"

#include "experience/HqCalendarLogic.h"
#include "experience/HqCalendarViewController.h"
#include "experience/controller/HqMoreScoreItems.h"
#include "experience/controller/detail/PointsRequests.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/detail/ExperienceText.h"
#include "experience/view/HqLevelHeaderView.h"
#include "experience/view/HqMoreScoreCell.h"

#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/category/DateExt.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Log.h"

#include <any>

using points_requests::runForScreen;

namespace {

QString currentMonth()
{
    return DateExt::todayDateStringWithDateFormat(QStringLiteral("yyyy-MM"));
}

// The current user's birthday from the profile kept in memory; none without one.
QDate birthDateInMemoryProfile()
{
    const auto users = UserInterface::singleton();
    const auto profile = users ? users->userInfoFromMemoryWithUid(CurUserInfo::instance().getCurUid()) : nullptr;
    if (!profile || profile->strBirthDay.isEmpty() || profile->strBirthDay == u"0000-00-00")
        return {};
    const std::optional<QDateTime> date = DateExt::dateWithString(profile->strBirthDay);
    return date ? date->date() : QDate();
}

} // namespace

HqMoreScoreViewController::HqMoreScoreViewController()
    : m_siginCache(CurUserInfo::instance().getCurUid())
{
}

HqMoreScoreViewController::~HqMoreScoreViewController() = default;

UILabel* HqMoreScoreViewController::mLabGradePoint() const
{
    return m_levelHeader ? m_levelHeader->mLabGradePoint() : nullptr;
}

ZqMeterView* HqMoreScoreViewController::mMeterViewGrade() const
{
    return m_levelHeader ? m_levelHeader->mMeterViewGrade() : nullptr;
}

UILabel* HqMoreScoreViewController::mLabGrade() const
{
    return m_levelHeader ? m_levelHeader->mLabGrade() : nullptr;
}

void HqMoreScoreViewController::initData()
{
    ZqBaseViewController::initData();
    m_signInIndex = m_siginCache.getCacheForKey(currentMonth()).value_or(QStringList());
    if (!m_siginCache.isSiginInToday())
        requestSignInList();
    m_observers.addObserverExt(ChangeSignInUserInfoByGetScore, [this](const platform::Notification& notice) {
        if (const auto* info = std::any_cast<UserLevelInfo>(&notice.object))
            notifyChangeSignInUserInfo(*info);
    });
}

void HqMoreScoreViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(experience_detail::text(QStringLiteral("HqMoreScoreViewController_lb_text_headerTitle")));
}

void HqMoreScoreViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal top = gNavigationHeaderHeight;
    const QRectF bounds = view()->bounds();
    m_levelHeader = new HqLevelHeaderView(bounds.width());
    m_levelHeader->setFrame(QRectF(QPointF(0, top), m_levelHeader->frame().size()));
    m_levelHeader->avatarView()->setImage(m_avatarImage);
    m_levelHeader->showLevel(m_strLevel, m_strGrade, m_progress);
    view()->addSubview(m_levelHeader);

    auto* joinLine = new UIImageView(UIImage::imageNamed(QStringLiteral("join_Line.png")));
    joinLine->setFrame(QRectF(22, top + 92, 275, 11));
    view()->addSubview(joinLine);
    auto* tip = new UILabel(QRectF(20, top + 102, 277, 21));
    tip->setBackgroundColor(Qt::transparent);
    tip->setFont(UIFont::systemFontOfSize(14));
    tip->setTextColor(Qt::darkGray);
    tip->setTextAlignment(NSTextAlignment::Center);
    tip->setText(experience_detail::text(QStringLiteral("HqMoreScoreViewController_lb_text_moreWayTip")));
    view()->addSubview(tip);

    m_tableView = new UITableView(
        QRectF(10, top + kTableTop, HqMoreScoreCell::kContentWidth, bounds.height() - kTableTop - top), UITableViewStyle::Plain);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    m_historyView = new UIView(bounds);
    m_historyView->setBackgroundColor(QColor(0, 0, 0, 102)); // black at alpha 0.4
    m_historyView->setHidden(true);
    view()->addSubview(m_historyView);
}

void HqMoreScoreViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    view()->setBackgroundColor(QColor(241, 239, 239));
}

void HqMoreScoreViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    requestItemList();
}

void HqMoreScoreViewController::requestSignInList()
{
    const std::uint64_t uid = CurUserInfo::instance().getCurUid();
    const QString month = currentMonth();
    runForScreen<HqMoreScoreViewController>(
        this,
        [month](ExperienceRequestOperationManager& manager) {
            return manager.getSignInList(QVariantMap{{QStringLiteral("signmonth"), month}});
        },
        [uid, month](HqMoreScoreViewController* screen, const std::shared_ptr<RequestResult>& result) {
            if (!result || result->dwRetCode() != 200)
                return; // the stored marks stay
            const QStringList index = HqCalendarLogic::signInIndexOfDays(*result);
            if (const platform::Status saved = HqSiginInHistoryCache(uid).saveCache(index, month); !saved)
                LOG_WARN("the sign-ins of %@ are not kept: %@", month, saved.error().localizedDescription());
            // An open history keeps its calendar; the next opening shows the new marks.
            if (screen)
                screen->m_signInIndex = index;
        });
}

void HqMoreScoreViewController::requestItemList()
{
    runForScreen<HqMoreScoreViewController>(
        this, [](ExperienceRequestOperationManager& manager) { return manager.getItemList(QVariant()); },
        [](HqMoreScoreViewController* screen, const std::shared_ptr<RequestResult>& result) {
            if (screen)
                screen->handleItemList(result);
        });
}

void HqMoreScoreViewController::handleItemList(const std::shared_ptr<RequestResult>& result)
{
    if (!result || result->dwRetCode() != 200) {
        if (result && !result->hintMessage().isEmpty())
            NotifyHUD::presentErrorNotify(result->hintMessage());
        return;
    }
    m_actionItemArray = hq_more_score::filterItems(result->extendObject().value<QList<ActionItemExt>>(),
                                                   hq_more_score::Screen::MorePoints);
    m_tableView->reloadData();
}

void HqMoreScoreViewController::onSiginInHistory()
{
    auto* calendar = new HqCalendarViewController(m_historyView->bounds(), QString(), m_signInIndex, QDate(),
                                                  birthDateInMemoryProfile(), true, true);
    addChildViewController(calendar);
    m_historyView->addSubview(calendar->view());
    calendar->didMoveToParentViewController(this);
    m_calendarVC = calendar;
    m_historyView->setHidden(false);
}

void HqMoreScoreViewController::notifyChangeSignInUserInfo(const UserLevelInfo& info)
{
    if (info.qwUid != CurUserInfo::instance().getCurUid())
        return;
    m_strLevel = HqLevelHeaderView::levelOf(info);
    m_progress = HqLevelHeaderView::progressOfLevel(info);
    m_strGrade = HqLevelHeaderView::gradeOfLevel(info);
    if (m_levelHeader)
        m_levelHeader->showLevel(m_strLevel, m_strGrade, m_progress);
}

int HqMoreScoreViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_actionItemArray.size());
}

UITableViewCell* HqMoreScoreViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<HqMoreScoreCell*>(tableView->dequeueReusableCellWithIdentifier(HqMoreScoreCell::kReuseIdentifier));
    if (!cell)
        cell = new HqMoreScoreCell;
    const qsizetype row = indexPath.row();
    hq_more_score::configureCell(*cell, m_actionItemArray.at(row), row, m_actionItemArray.size(),
                                 hq_more_score::Screen::MorePoints, [this] { onSiginInHistory(); });
    return cell;
}

void HqMoreScoreViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const qsizetype row = indexPath.row();
    if (row >= 0 && row < m_actionItemArray.size())
        hq_more_score::openItem(this, m_actionItemArray.at(row));
}
