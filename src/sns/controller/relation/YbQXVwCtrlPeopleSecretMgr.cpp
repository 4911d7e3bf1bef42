#include "sns/controller/relation/YbQXVwCtrlPeopleSecretMgr.h"

#include "sns/controller/relation/PeoplePageListViewController.h"
#include "sns/controller/relation/PersonButtonCell.h"
#include "sns/controller/relation/YbQXVwCtrlSecretRule.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITouch.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <algorithm>

namespace {

constexpr int kCancelTheLove = 0;

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

UILabel* addSecretLabel(UIView* parent, const QRectF& frame, NSLineBreakMode wrapping)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setNumberOfLines(2);
    label->setLineBreakMode(wrapping);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

} // namespace

YbQXVwCtrlPeopleSecretMgr::YbQXVwCtrlPeopleSecretMgr() = default;

YbQXVwCtrlPeopleSecretMgr::~YbQXVwCtrlPeopleSecretMgr()
{
    willDismissModalViewController();
}

void YbQXVwCtrlPeopleSecretMgr::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(text("YbQXVwCtrlPeopleSecretMgr_lb_Title"));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("set_secretLove_rule.png")),
                                             UIImage::imageNamed(QStringLiteral("set_secretLove_rule_select.png")));

    const QRectF bounds = view()->bounds();
    auto* illustration = new UIImageView(QRectF(60, bounds.bottom() - 180, bounds.width() - 120, 180));
    illustration->setImage(UIImage::imageNamed(QStringLiteral("set_secretLove_demo.png")));
    view()->addSubview(illustration);
    m_secretTip = addSecretLabel(view(), QRectF(35, illustration->frame().top() - 40, 240, 48), NSLineBreakMode::ByWordWrapping);
    m_secretTip->setText(text("YbQXVwCtrlPeopleSecretMgr_lb_Text_TipMsg"));
    m_secretAmount = addSecretLabel(view(), QRectF(35, m_secretTip->frame().top() - 20, 240, 20), NSLineBreakMode::ByCharWrapping);

    const qreal tableTop = gNavigationHeaderHeight;
    m_tableView = new UITableView(QRectF(0, tableTop, bounds.width(), m_secretAmount->frame().top() - 24 - tableTop));
    m_tableView->setBackgroundColor(PeoplePageListViewController::backgroundPattern());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    m_secretEmply = new UILabel(QRectF(60, 130, 200, 24));
    m_secretEmply->setFont(UIFont::systemFontOfSize(14));
    m_secretEmply->setBackgroundColor(Qt::transparent);
    m_secretEmply->setText(text("YbQXVwCtrlPeopleSecretMgr_lb_Text_NoSecret"));
    view()->addSubview(m_secretEmply);
    view()->setBackgroundColor(PeoplePageListViewController::backgroundPattern());

    m_reqOver = false;
    m_netException = false;
    triggerRefreshSecretLoveDestWork();
    triggerRefreshSecretLoveSourceWork();
}

void YbQXVwCtrlPeopleSecretMgr::viewWillDisappear(bool animated)
{
    if (isBeingDismissed())
        willDismissModalViewController();
    ZqBaseViewController::viewWillDisappear(animated);
}

void YbQXVwCtrlPeopleSecretMgr::didMoveToParentViewController(UIViewController* parent)
{
    if (!parent)
        willDismissModalViewController();
    ZqBaseViewController::didMoveToParentViewController(parent);
}

void YbQXVwCtrlPeopleSecretMgr::rightHeaderButtonClick(UIButton*)
{
    zq_pushViewController(this, ZqBaseViewController::create<YbQXVwCtrlSecretRule>(), true);
}

// MARK: requests

void YbQXVwCtrlPeopleSecretMgr::triggerRefreshSecretLoveDestWork()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (m_hoRefresh || !sns)
        return;
    const QPointer<YbQXVwCtrlPeopleSecretMgr> guard(this);
    m_hoRefresh = sns->netReqKivMySecretLoveDestWithOperationBlock(
        [guard](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant& result) {
            if (guard)
                guard->listAnswered(errorText, success, result);
        });
}

void YbQXVwCtrlPeopleSecretMgr::triggerRefreshSecretLoveSourceWork()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (m_hoSecretSrc || !sns)
        return;
    const QPointer<YbQXVwCtrlPeopleSecretMgr> guard(this);
    m_hoSecretSrc = sns->netReqKivMySecretLoveSourceWithOperationBlock(
        [guard](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant& result) {
            if (guard)
                guard->countAnswered(success, result);
        });
}

void YbQXVwCtrlPeopleSecretMgr::listAnswered(const QString& errorText, bool success, const QVariant& result)
{
    m_hoRefresh.reset();
    if (success) {
        const QVariantList pair = result.toList();
        if (pair.size() > 1)
            m_people.append(pair[1].value<QList<YbQXPeopleSecretLovePtr>>());
        m_reqOver = true;
        showEmptyTextIfNobody();
    } else {
        if (!YbCommonFunc::stringIsNullOrEmpty(errorText))
            NotifyHUD::presentErrorNotify(errorText);
        m_netException = true;
    }
    if (m_tableView)
        m_tableView->reloadData();
}

void YbQXVwCtrlPeopleSecretMgr::countAnswered(bool success, const QVariant& result)
{
    m_hoSecretSrc.reset();
    if (!success || !m_secretAmount)
        return;
    const auto count = static_cast<qint32>(result.toLongLong());
    m_secretAmount->setText(count <= 0 ? text("YbQXVwCtrlPeopleSecretMgr_lb_Test_NoLoveYou")
                                       : platform::format(text("YbQXVwCtrlPeopleSecretMgr_lb_Test_SomeoneLoveYou"), count));
}

void YbQXVwCtrlPeopleSecretMgr::showEmptyTextIfNobody()
{
    if (m_secretEmply)
        m_secretEmply->setHidden(!m_people.isEmpty());
}

// MARK: cancelling a love

void YbQXVwCtrlPeopleSecretMgr::OnRemove(UIButton* sender, UIEvent* event)
{
    if (!m_tableView || !sender || m_hoRemove)
        return;
    const QPointF location = event && !event->allTouches().isEmpty()
                                 ? event->allTouches().first()->locationInView(m_tableView)
                                 : sender->convertPointToView(sender->bounds().center(), m_tableView);
    const NSIndexPath path = m_tableView->indexPathForRowAtPoint(location);
    if (!path.isValid() || path.row() >= m_people.size())
        return;
    m_removeDest = m_people[path.row()]->_id;
    const QPointer<YbQXVwCtrlPeopleSecretMgr> guard(this);
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        text("Common_msg_Title"), text("YbQXVwCtrlPeopleSecretMgr_alert_Msg_SureCancelLoveTa"), NSTextAlignment::Center,
        text("Common_msg_Confirm"), text("Common_msg_Cancel"), QVariant(),
        [guard](const QVariant&) {
            if (guard)
                guard->cancelLove();
        },
        {});
}

void YbQXVwCtrlPeopleSecretMgr::cancelLove()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns || !m_tableView || m_hoRemove)
        return;
    showPeopleMask(m_maskViewLoad, view(), m_tableView->frame(), text("YbQXVwCtrlPeopleSecretMgr_hub_Msg_InCancelLove"));
    const QPointer<YbQXVwCtrlPeopleSecretMgr> guard(this);
    m_hoRemove = sns->netReqKivSecretLoveRelation(
        kCancelTheLove, m_removeDest,
        [guard](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant&) {
            if (guard)
                guard->cancelAnswered(errorText, success);
        });
}

void YbQXVwCtrlPeopleSecretMgr::cancelAnswered(const QString& errorText, bool success)
{
    m_hoRemove.reset();
    hidePeopleMask(m_maskViewLoad);
    if (!success) {
        if (!YbCommonFunc::stringIsNullOrEmpty(errorText))
            NotifyHUD::presentErrorNotify(errorText);
        return;
    }
    const std::uint64_t removed = m_removeDest;
    const auto it = std::find_if(m_people.begin(), m_people.end(), [removed](const YbQXPeopleSecretLovePtr& love) { return love->_id == removed; });
    if (it != m_people.end())
        m_people.erase(it);
    m_removeDest = 0;
    showEmptyTextIfNobody();
    if (m_tableView)
        m_tableView->reloadData();
    NotifyHUD::presentCorrectNotify(text("YbQXVwCtrlPeopleSecretMgr_hub_Msg_CancelLoveSucceed"));
}

void YbQXVwCtrlPeopleSecretMgr::willDismissModalViewController()
{
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->removeFromSuperview();
        m_tableView->deleteLater();
        m_tableView = nullptr;
    }
    for (auto* running : {&m_hoRemove, &m_hoRefresh, &m_hoSecretSrc}) {
        if (*running)
            (*running)->cancel();
        running->reset();
    }
}

void YbQXVwCtrlPeopleSecretMgr::prepareDismissViewController()
{
    willDismissModalViewController();
}

// MARK: table

int YbQXVwCtrlPeopleSecretMgr::numberOfRowsInSection(UITableView*, int)
{
    return int(m_people.size()) + (!m_reqOver && !m_netException ? 1 : 0);
}

qreal YbQXVwCtrlPeopleSecretMgr::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

qreal YbQXVwCtrlPeopleSecretMgr::heightForHeaderInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* YbQXVwCtrlPeopleSecretMgr::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.row() >= m_people.size()) {
        if (!m_people.isEmpty())
            triggerRefreshSecretLoveDestWork();
        return PeoplePageListViewController::loadingCell(Qt::transparent);
    }
    auto* cell = dynamic_cast<PersonButtonCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = dynamic_cast<PersonButtonCell*>(createTableViewCell());
    const YbQXPeopleSecretLove& love = *m_people[indexPath.row()];
    setAvatarWithUid(cell->avatarView(), love._id, avatar_with_uid::kUnknownSysAvatar,
                     UIImage::imageNamed(QStringLiteral("SystemAvatar/1.png")));
    cell->nameLabel()->setText(love.name);
    return cell;
}

UITableViewCell* YbQXVwCtrlPeopleSecretMgr::createTableViewCell()
{
    auto* cell = new PersonButtonCell(kCellIdentifier, {QRectF(70, 25, 200, 13), 13, text("YbQXVwCtrlPeopleSecretMgr_btn_Title_CancelLove")});
    cell->setBackgroundColor(Qt::transparent);
    const QPointer<YbQXVwCtrlPeopleSecretMgr> guard(this);
    cell->removeButton()->addAction(UIControlEvent::TouchUpInside, [guard](UIControl* sender, UIEvent* event) {
        if (guard)
            guard->OnRemove(dynamic_cast<UIButton*>(sender), event);
    });
    return cell;
}
