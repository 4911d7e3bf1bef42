#include "square/controller/handler/CommunityInfoCellHandler.h"

#include "square/model/CommunityRecords.h"
#include "square/model/TeamRecords.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityInfoTableViewCell.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/ProgressHUDExt.h"

#include "platform/Bundle.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QColor>

namespace {

constexpr qint64 kCardInfoSection = 0;

struct InfoCardText {
    QString avatar;
    QString name;
    QString intro;
};

std::optional<InfoCardText> infoCardTextOf(const QVariant& data)
{
    if (const auto community = data.value<std::shared_ptr<CommunityDetailInfo>>())
        return InfoCardText{community->avatar, community->name, community->intro};
    if (const auto team = data.value<std::shared_ptr<TeamDetailInfo>>())
        return InfoCardText{team->avatar, team->name, team->intro};
    return std::nullopt;
}

} // namespace

CommunityInfoCellHandler::~CommunityInfoCellHandler()
{
    if (m_indicator)
        m_indicator->removeFromSuperview();
}

bool CommunityInfoCellHandler::isFollowing() const
{
    return !m_indicator.isNull();
}

qint64 CommunityInfoCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kCardInfoSection)
        return 1;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double CommunityInfoCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                         const QVariant& data)
{
    if (indexPath.section() == kCardInfoSection)
        return kRowHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* CommunityInfoCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const QVariant& data)
{
    if (indexPath.section() != kCardInfoSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<CommunityInfoTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(CommunityInfoTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<CommunityInfoTableViewCell>(UITableViewCellStyle::Default,
                                                                       CommunityInfoTableViewCell::kReuseIdentifier);
    m_teamInfo = data;
    if (const auto card = infoCardTextOf(data))
        cell->drawCommunityTableViewCellWithAvatar(card->avatar, card->name, card->intro);
    return cell;
}

void CommunityInfoCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                       const QVariant& data)
{
    if (indexPath.section() != kCardInfoSection && nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

double CommunityInfoCellHandler::heightForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    const auto team = data.value<std::shared_ptr<TeamDetailInfo>>();
    if (section == kCardInfoSection && team && team->role == TeamRoleNoFollow)
        return kFollowFooterHeight;
    return nextHandler() ? nextHandler()->heightForFooterInSection(tableView, section, data) : 0;
}

UIView* CommunityInfoCellHandler::viewForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    const auto team = data.value<std::shared_ptr<TeamDetailInfo>>();
    if (section != kCardInfoSection || !team || team->role != TeamRoleNoFollow)
        return nextHandler() ? nextHandler()->viewForFooterInSection(tableView, section, data) : nullptr;
    const qreal width = controller() ? controller()->view()->frame().width() : tableView->frame().width();
    auto* footer = new UIView(QRectF(0, 0, width, 40));
    footer->setBackgroundColor(Qt::white);
    footer->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    auto* line = new UIView(QRectF(15, 2, width - 30, 1));
    line->setBackgroundColor(QColor(QStringLiteral("#b1b1b1")));
    footer->addSubview(line);
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(QRectF(40, 10, width - 80, 30));
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("uphand_apply.png")), UIControlStateFlag::Normal);
    button->setTitle(platform::localizedString(QStringLiteral("TeamHomeWithAttentionViewController_Attention_the_team")),
                     UIControlStateFlag::Normal);
    button->setTitleColor(Qt::gray, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickattentionButton(); });
    footer->addSubview(button);
    return footer;
}

void CommunityInfoCellHandler::onclickattentionButton()
{
    const auto team = m_teamInfo.value<std::shared_ptr<TeamDetailInfo>>();
    UIViewController* screen = controller();
    // One follow at a time.
    if (!team || !screen || m_indicator)
        return;
    m_groupService = ZqBaseService::create<GroupService>();
    m_indicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
    m_indicator->setFrame(screen->view()->frame());
    m_indicator->setBackgroundColor(Qt::transparent);
    screen->view()->addSubview(m_indicator);
    m_indicator->startAnimating();
    const QPointer<UIViewController> guard(screen);
    const auto stopIndicator = [this, guard] {
        if (!guard)
            return false;
        if (m_indicator) {
            m_indicator->stopAnimating();
            m_indicator->removeFromSuperview();
            m_indicator->deleteLater();
        }
        m_indicator = nullptr;
        return true;
    };
    // The screen owns this handler: while the guard lives, so does the handler.
    m_groupService->followTeamWithId(
        team->teamId,
        [guard, team, stopIndicator] {
            if (!stopIndicator())
                return;
            team->role = TeamRoleFollow;
            if (auto* tableScreen = dynamic_cast<ZqBaseTableViewController*>(guard.data()))
                tableScreen->contentTableView()->reloadData();
            ProgressHUDEx::instance().showMsg(QStringLiteral("关注小组成功！"), false, 1.0);
        },
        [stopIndicator](const QString& text) {
            if (stopIndicator())
                ProgressHUDExt::instance().show(true, text);
        });
}
