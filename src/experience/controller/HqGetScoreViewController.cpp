#include "experience/controller/HqGetScoreViewController.h"

#include "experience/controller/detail/DrawOffer.h"
#include "experience/controller/detail/PointsRequests.h"
#include "experience/controller/HqMoreScoreItems.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/RecevieScoreInfo.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/detail/ExperienceText.h"
#include "experience/view/HqLevelHeaderView.h"
#include "experience/view/HqMoreScoreCell.h"

#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"
#include "platform/NotificationCenter.h"

using points_requests::recordOf;
using points_requests::runForScreen;

namespace {

// "name:points", the points part empty for an action worth none.
QString titleOf(const ActionItem& action)
{
    const QString points = action.qwExp == 0
                               ? QString()
                               : platform::format(experience_detail::text(QStringLiteral("HqGetScoreViewController_x_strExp")), static_cast<long long>(action.qwExp));
    return platform::format(QStringLiteral("%@:%@"), action.strItemName, points);
}

void presentErrorHint(const std::shared_ptr<RequestResult>& result)
{
    if (result && !result->hintMessage().isEmpty())
        NotifyHUD::presentErrorNotify(result->hintMessage());
}

} // namespace

HqGetScoreViewController::HqGetScoreViewController() = default;

HqGetScoreViewController::~HqGetScoreViewController() = default;

UILabel* HqGetScoreViewController::mLabGradePoint() const
{
    return m_levelHeader ? m_levelHeader->mLabGradePoint() : nullptr;
}

ZqMeterView* HqGetScoreViewController::mMeterViewGrade() const
{
    return m_levelHeader ? m_levelHeader->mMeterViewGrade() : nullptr;
}

UILabel* HqGetScoreViewController::mLabGrade() const
{
    return m_levelHeader ? m_levelHeader->mLabGrade() : nullptr;
}

void HqGetScoreViewController::initData()
{
    ZqBaseViewController::initData();
    getActionList(); // before the view exists
}

void HqGetScoreViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(experience_detail::text(QStringLiteral("HqGetScoreViewController_lab_text_headerTitle")));
}

void HqGetScoreViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal top = gNavigationHeaderHeight;
    m_levelHeader = new HqLevelHeaderView(view()->bounds().width());
    m_levelHeader->setFrame(QRectF(QPointF(0, top), m_levelHeader->frame().size()));
    setAvatarWithUid(m_levelHeader->avatarView(), CurUserInfo::instance().getCurUid());
    view()->addSubview(m_levelHeader);

    const qreal tableTop = top + kTableTop;
    m_tableView = new UITableView(
        QRectF(10, tableTop, HqMoreScoreCell::kContentWidth, view()->bounds().height() - tableTop), UITableViewStyle::Plain);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setAllowsSelection(false);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    getSignInUserInfo();
}

void HqGetScoreViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    view()->setBackgroundColor(QColor(241, 239, 239));
}

void HqGetScoreViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter().post(Notification_Experience_Changed);
}

void HqGetScoreViewController::leftHeaderButtonClick(UIButton*)
{
    onClose();
}

void HqGetScoreViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

void HqGetScoreViewController::getActionList()
{
    runForScreen<HqGetScoreViewController>(
        this, [](ExperienceRequestOperationManager& manager) { return manager.getActionList(QVariant()); },
        [](HqGetScoreViewController* screen, const std::shared_ptr<RequestResult>& result) {
            if (screen)
                screen->handleActionList(result);
        });
}

void HqGetScoreViewController::handleActionList(const std::shared_ptr<RequestResult>& result)
{
    if (!result || result->dwRetCode() != 200) {
        presentErrorHint(result);
        return;
    }
    // An empty list answers no object: the table empties.
    m_actionItemArray = result->extendObject().value<QList<ActionItem>>();
    if (m_tableView)
        m_tableView->reloadData();
}

void HqGetScoreViewController::getSignInUserInfo()
{
    loadLevel(this);
}

void HqGetScoreViewController::loadLevel(QPointer<HqGetScoreViewController> screen)
{
    runForScreen<HqGetScoreViewController>(
        screen, [](ExperienceRequestOperationManager& manager) { return manager.getSignInUserInfo(QVariant()); },
        [](HqGetScoreViewController* screen, const std::shared_ptr<RequestResult>& result) {
            const std::optional<UserLevelInfo> level = recordOf<UserLevelInfo>(result);
            if (!level)
                return;
            platform::NotificationCenter::defaultCenter().post(ChangeSignInUserInfoByGetScore, *level);
            if (screen && screen->m_levelHeader)
                screen->m_levelHeader->showLevel(HqLevelHeaderView::levelOf(*level), HqLevelHeaderView::gradeOfLevel(*level),
                                                 HqLevelHeaderView::progressOfLevel(*level));
        });
}

int HqGetScoreViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_actionItemArray.size());
}

UITableViewCell* HqGetScoreViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<HqMoreScoreCell*>(tableView->dequeueReusableCellWithIdentifier(HqMoreScoreCell::kReuseIdentifier));
    if (!cell)
        cell = new HqMoreScoreCell;
    const int row = static_cast<int>(indexPath.row());
    const ActionItem& action = m_actionItemArray.at(row);
    const QRectF title = cell->mLabTitle()->frame();
    cell->mLabTitle()->setFrame(QRectF(title.x(), title.y(), 210, title.height()));
    cell->mLabTitle()->setText(titleOf(action));
    hq_more_score::setRowBackground(*cell, row, m_actionItemArray.size());
    if (action.swStatus != 0) {
        cell->mImvFinish()->setImage(UIImage::imageNamed(QStringLiteral("icon_point_received_blue.png")));
        cell->mImvFinish()->setHidden(false);
    } else {
        UIButton* claim = cell->mBtnGetScore();
        claim->setHidden(false);
        claim->setEnabled(!m_claimingRows.contains(row));
        claim->setTag(row + kClaimTagBase);
        claim->removeTarget(nullptr, UIControlEvent::TouchUpInside);
        claim->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) {
            getScore(static_cast<UIButton*>(sender));
        });
    }
    return cell;
}

void HqGetScoreViewController::getScore(UIButton* button)
{
    const int row = button->tag() - kClaimTagBase;
    if (row < 0 || row >= m_actionItemArray.size())
        return;
    button->setEnabled(false);
    m_claimingRows.insert(row);
    const ActionItem& action = m_actionItemArray.at(row);
    getReceiveScore(QVariantMap{{QStringLiteral("itemcode"), action.strItemCode},
                                {QStringLiteral("actionid"), QVariant::fromValue<quint32>(action.swActionId)}},
                    row);
}

void HqGetScoreViewController::getReceiveScore(const QVariantMap& parameters, int row)
{
    runForScreen<HqGetScoreViewController>(
        this, [parameters](ExperienceRequestOperationManager& manager) { return manager.getReceiveScore(parameters); },
        [row](HqGetScoreViewController* screen, const std::shared_ptr<RequestResult>& result) {
            const std::optional<RecevieScoreInfo> claim = recordOf<RecevieScoreInfo>(result);
            if (claim)
                loadLevel(screen); // the level notice goes out even when the screen has closed
            if (screen)
                screen->handleClaim(row, result);
        });
}

void HqGetScoreViewController::handleClaim(int row, const std::shared_ptr<RequestResult>& result)
{
    m_claimingRows.remove(row);
    enableClaimButton(row);
    const std::optional<RecevieScoreInfo> claim = recordOf<RecevieScoreInfo>(result);
    if (!claim) {
        presentErrorHint(result);
        return;
    }
    if (row < m_actionItemArray.size()) {
        m_actionItemArray[row].swStatus = 1;
        m_tableView->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::None);
    }
    NotifyHUD::presentCorrectNotify(claim->strMsg);
    if (claim->swLevelUp != 0)
        m_levelUpAlert = draw_offer::show(this);
}

void HqGetScoreViewController::enableClaimButton(int row)
{
    // A row scrolled off screen has no cell, and nothing to enable.
    if (auto* cell = dynamic_cast<HqMoreScoreCell*>(m_tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))))
        cell->mBtnGetScore()->setEnabled(true);
}

void HqGetScoreViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    draw_offer::answer(this, buttonIndex);
}
