#include "experience/controller/TaskGetViewController.h"

#include "experience/controller/detail/DrawOffer.h"
#include "experience/controller/detail/PointsRequests.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/RecevieScoreInfo.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/detail/LevelProgress.h"
#include "experience/view/TaskExpHeaderView.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/NotificationCenter.h"

namespace {

constexpr double kCardInset = 42;
constexpr double kPictureTop = 23;

UIImage currentUserAvatarPlaceholder()
{
    return UIImage::imageNamed(QStringLiteral("SystemAvatar/avatar_placeholder.png"));
}

QUrl currentUserAvatarURL()
{
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(
        InterfaceFactory::factory().personalHomeInterface());
    return home ? QUrl(home->avatarURLOfUserID(CurUserInfo::instance().getCurUid())) : QUrl();
}

} // namespace

TaskGetViewController::TaskGetViewController() = default;

TaskGetViewController::~TaskGetViewController() = default;

void TaskGetViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->setBackgroundColor(Qt::transparent);
}

void TaskGetViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    m_bgBaseView = new UIView(view()->bounds());
    m_bgBaseView->setBackgroundColor(QColor(0, 0, 0, 128));
    view()->addSubview(m_bgBaseView);
    createView();
}

void TaskGetViewController::createView()
{
    const qsizetype actions =
        m_expListResult ? m_expListResult->extendObject().value<QList<ActionItem>>().size() : 0;
    m_tableviewHeight = actions < 2 ? kOneRowTableHeight : kTableHeight;
    const QRectF screen = view()->bounds();
    const double width = screen.width() - kCardInset;
    const double height = m_tableviewHeight + kHeaderHeight;
    m_baseView = new UIView(QRectF((screen.width() - width) / 2, (screen.height() - height) / 2 - 14, width, height));
    m_baseView->setBackgroundColor(Qt::transparent);
    m_baseView->layer()->setCornerRadius(15);
    m_baseView->setClipsToBounds(true);
    m_bgBaseView->addSubview(m_baseView);

    auto* picture = new UIImageView(QRectF(0, kPictureTop, width, height - kPictureTop));
    picture->setImage(UIImage::imageNamed(QStringLiteral("get_exp_bgview.png")).resizableImageWithCapInsets(UIEdgeInsets{14, 16, 0, 0}));
    m_baseView->addSubview(picture);

    createBgviewHeaderView();

    const QRectF card = m_baseView->frame();
    m_clossButton = new UIButton(UIButtonType::Custom, QRectF(card.right() - 12.5, card.top() + kPictureTop - 12.5, 25, 25));
    m_clossButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("task_flaunt_close.png")), UIControlStateFlag::Normal);
    m_clossButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickClossButton(); });
    view()->addSubview(m_clossButton);

    createTableview();
}

void TaskGetViewController::createBgviewHeaderView()
{
    m_headerView = ZqBaseView::create<TaskExpHeaderView>(QRectF(0, 0, m_baseView->bounds().width(), kHeaderHeight));
    m_headerView->avatarView()->setRemoteImageWithURL(currentUserAvatarURL(), currentUserAvatarPlaceholder());
    m_baseView->addSubview(m_headerView);
}

void TaskGetViewController::createTableview()
{
    const QRectF card = m_baseView->bounds();
    m_taskExpTableview = new UITableView(QRectF(0, kHeaderHeight, card.width(), card.height() - kHeaderHeight),
                                         UITableViewStyle::Plain);
    m_taskExpTableview->setBackgroundColor(Qt::transparent);
    m_taskExpTableview->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_taskExpTableview->setDataSource(this);
    m_taskExpTableview->setDelegate(this);
    m_baseView->addSubview(m_taskExpTableview);
}

void TaskGetViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    m_dataArray.emplace();
    getUserLeverInfo();
    getTodayRewardInfo();
    getUserScoreInfo();
}

void TaskGetViewController::getUserLeverInfo()
{
    if (m_userLevelResult && m_userLevelResult->dwRetCode() == 200 &&
        m_userLevelResult->extendObject().canConvert<UserLevelInfo>()) {
        const UserLevelInfo level = m_userLevelResult->extendObject().value<UserLevelInfo>();
        const auto shown = experience_detail::levelProgressOf(level.qwTotalExp, level.levelInfo);
        m_headerView->showProgressWithProgress(shown.progress, shown.span, false);
        m_headerView->starLabel()->setText(QString::number(level.levelInfo.swLevel));
        m_curLevel = level.levelInfo.swLevel;
    } else if (m_userLevelResult) {
        showHint(m_userLevelResult->hintMessage());
    }
}

void TaskGetViewController::getTodayRewardInfo()
{
    if (m_errorString) {
        showHint(*m_errorString);
        return;
    }
    if (m_rewardInfo && (m_rewardInfo->experience != 0 || m_rewardInfo->money != 0))
        m_headerView->updateTipLabelWithExp(m_rewardInfo->experience, m_rewardInfo->money);
}

void TaskGetViewController::getUserScoreInfo()
{
    if (m_expListResult && m_expListResult->dwRetCode() == 200) {
        m_dataArray->clear();
        for (const ActionItem& action : m_expListResult->extendObject().value<QList<ActionItem>>())
            m_dataArray->append(std::make_shared<ActionItem>(action));
        m_taskExpTableview->reloadData();
    } else if (m_expListResult) {
        showHint(m_expListResult->hintMessage());
    }
}

QList<ActionItem> TaskGetViewController::dataArray() const
{
    QList<ActionItem> rows;
    if (m_dataArray) {
        for (const Action& action : *m_dataArray)
            rows.append(*action);
    }
    return rows;
}

int TaskGetViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_dataArray ? 1 : 0;
}

int TaskGetViewController::numberOfRowsInSection(UITableView*, int)
{
    return m_dataArray ? int(m_dataArray->size()) : 0;
}

qreal TaskGetViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return m_dataArray && !m_dataArray->isEmpty() ? TaskExpCell::kHeight : 0;
}

UITableViewCell* TaskGetViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<TaskExpCell*>(tableView->dequeueReusableCellWithIdentifier(TaskExpCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<TaskExpCell>(UITableViewCellStyle::Default, TaskExpCell::kReuseIdentifier);
        cell->setDelegate(this);
    }
    const Action& action = m_dataArray->at(indexPath.row());
    cell->drawTaskExpCellWithTaskInfo(*action, indexPath.row());
    // A reused cell may carry the spinner of another row's claim.
    if (m_claiming.contains(action))
        cell->showGetActivityView();
    else
        cell->hideGetActivityView();
    return cell;
}

void TaskGetViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void TaskGetViewController::getTaskExpWithTaskId(qint64 row)
{
    if (!m_dataArray || row < 0 || row >= m_dataArray->size())
        return;
    const Action action = m_dataArray->at(row);
    // A second tap while the claim runs would claim the same reward twice.
    if (m_claiming.contains(action))
        return;
    TaskExpCell* cell = visibleCellOf(action);
    if (cell)
        cell->showGetActivityView();
    const QVariantMap parameters{{QStringLiteral("itemcode"), action->strItemCode},
                                 {QStringLiteral("actionid"), QVariant::fromValue(action->swActionId)}};
    if (!CommonMethods::isNetworkAvaible(true)) {
        if (cell)
            cell->hideGetActivityView();
        return;
    }
    m_claiming.append(action);
    const QPointer<TaskGetViewController> card = this;
    points_requests::runOffMain(platform::QueuePriority::Default, [parameters](ExperienceRequestOperationManager& manager) { return manager.getReceiveScore(parameters); },
               [card, action](const std::shared_ptr<RequestResult>& result) {
                   const bool claimed = result && result->dwRetCode() == 200 &&
                                        result->extendObject().canConvert<RecevieScoreInfo>();
                   if (card)
                       card->claimAnswered(action, result);
                   else if (claimed)
                       getUserLeverInfoNew(card, result->extendObject().value<RecevieScoreInfo>());
               });
}

void TaskGetViewController::claimAnswered(const Action& action, const std::shared_ptr<RequestResult>& result)
{
    m_claiming.removeOne(action);
    if (!result || result->dwRetCode() != 200 || !result->extendObject().canConvert<RecevieScoreInfo>()) {
        showHint(result ? result->hintMessage() : QString());
        if (TaskExpCell* cell = visibleCellOf(action))
            cell->hideGetActivityView();
        return;
    }
    const RecevieScoreInfo claim = result->extendObject().value<RecevieScoreInfo>();
    m_isGetExp = true;
    if (claim.swLevelUp != 0)
        showLevelUpAlert();
    action->swStatus = 1;
    if (TaskExpCell* cell = visibleCellOf(action))
        cell->hideGetActivityView();
    reRageDataArray(m_dataArray->indexOf(action));
    getUserLeverInfoNew(this, claim);
}

void TaskGetViewController::reRageDataArray(qint64 row)
{
    if (!m_dataArray || row < 0 || row >= m_dataArray->size())
        return;
    qsizetype to = row;
    while (to + 1 < m_dataArray->size() && m_dataArray->at(to + 1)->swStatus == 0)
        ++to;
    m_dataArray->move(row, to);
    m_taskExpTableview->reloadData();
}

void TaskGetViewController::getUserLeverInfoNew(QPointer<TaskGetViewController> card, const RecevieScoreInfo& claim)
{
    points_requests::runOffMain(platform::QueuePriority::Default,
                                [](ExperienceRequestOperationManager& manager) { return manager.getSignInUserInfo(QVariant()); },
               [card, claim](const std::shared_ptr<RequestResult>& result) {
                   if (card)
                       card->levelReloaded(result, claim);
                   if (result && result->dwRetCode() == 200 && result->extendObject().canConvert<UserLevelInfo>())
                       platform::NotificationCenter::defaultCenter().post(NotificationGetMoreScore,
                                                                          result->extendObject().value<UserLevelInfo>());
               });
}

void TaskGetViewController::levelReloaded(const std::shared_ptr<RequestResult>& result, const RecevieScoreInfo& claim)
{
    if (!result || result->dwRetCode() != 200 || !result->extendObject().canConvert<UserLevelInfo>()) {
        m_headerView->updateTipLabelWithExp(claim.qwExp, claim.qwMoney);
        showHint(result ? result->hintMessage() : QString());
        return;
    }
    const UserLevelInfo level = result->extendObject().value<UserLevelInfo>();
    const auto shown = experience_detail::levelProgressOf(level.qwTotalExp, level.levelInfo);
    if (level.levelInfo.swLevel == m_curLevel) {
        m_headerView->showProgressWithProgress(shown.progress, shown.span, true);
    } else {
        m_headerView->showProgressWithProgress(shown.progress, shown.span, quint64(level.levelInfo.swLevel));
        m_curLevel = level.levelInfo.swLevel;
    }
    m_headerView->updateTipLabelWithExp(claim.qwExp, claim.qwMoney);
}

TaskExpCell* TaskGetViewController::visibleCellOf(const Action& action) const
{
    const qsizetype row = m_dataArray ? m_dataArray->indexOf(action) : -1;
    if (row < 0)
        return nullptr;
    return dynamic_cast<TaskExpCell*>(m_taskExpTableview->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 0)));
}

void TaskGetViewController::showLevelUpAlert()
{
    m_levelUpAlert = draw_offer::show(this);
}

void TaskGetViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    draw_offer::answer(this, buttonIndex);
}

void TaskGetViewController::onclickClossButton()
{
    if (m_delegate && m_isGetExp)
        m_delegate->getTaskListData();
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController(); // releases this card
}

void TaskGetViewController::showHint(const QString& text)
{
    if (!text.isEmpty())
        ProgressHUDEx::instance().showMsg(text, false, 1);
}
