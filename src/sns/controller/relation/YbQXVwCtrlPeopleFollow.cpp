#include "sns/controller/relation/YbQXVwCtrlPeopleFollow.h"

#include "sns/controller/relation/PeopleRelationCell.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/net/YbNetReqSNS.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

// The page's records as the list keeps them; a reply of another shape holds none.
template<typename Record>
QList<YbQXPeopleFansPtr> recordsOf(const QVariant& result)
{
    const auto typed = result.value<QList<std::shared_ptr<Record>>>();
    return QList<YbQXPeopleFansPtr>(typed.cbegin(), typed.cend());
}

} // namespace

YbQXVwCtrlPeopleFollow::YbQXVwCtrlPeopleFollow(std::uint64_t uid, const QString& userName)
    : YbQXVwCtrlPeopleFollow(uid, userName, kPageSize)
{
}

YbQXVwCtrlPeopleFollow::YbQXVwCtrlPeopleFollow(std::uint64_t uid, const QString& userName, int pageSize)
    : PeoplePageListViewController(uid, userName, 1, pageSize)
{
}

YbQXVwCtrlPeopleFollow::~YbQXVwCtrlPeopleFollow() = default;

void YbQXVwCtrlPeopleFollow::viewDidLoad()
{
    PeoplePageListViewController::viewDidLoad();
    observeRelationChanges();
}

void YbQXVwCtrlPeopleFollow::observeRelationChanges()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    const QPointer<YbQXVwCtrlPeopleFollow> guard(this);
    const auto handler = [guard](const platform::Notification& notification) {
        if (guard)
            if (const auto* pair = std::any_cast<QVariantList>(&notification.object))
                guard->handleRelationNotification(*pair);
    };
    sns->userMakeANewFollowAddObserver(m_observers, handler);
    sns->userRemoveAFollowAddObserver(m_observers, handler);
}

void YbQXVwCtrlPeopleFollow::handleNotifyRefreshFollowList(const QVariantList&)
{
    if (pr_userID() == YbNetReqSNS::loginUserID())
        reloadTableViewDataSource();
}

void YbQXVwCtrlPeopleFollow::willDismissModalViewController()
{
    m_observers.removeAllObservers();
    PeoplePageListViewController::willDismissModalViewController();
}

QString YbQXVwCtrlPeopleFollow::titleKey() const
{
    return QStringLiteral("YbQXVwCtrlPeopleFollow_lb_Title");
}

std::shared_ptr<HTTPRequestOperation> YbQXVwCtrlPeopleFollow::requestPage(std::int64_t page, PageBlock block)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return nullptr;
    return sns->netReqEntpWbFollowListWithUserID(
        pr_userID(), std::uint64_t(page), std::uint64_t(pageSize()),
        [block](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant& result) {
            block(errorText, success, recordsOf<YbQXPeopleFollow>(result));
        });
}

UITableViewCell* YbQXVwCtrlPeopleFollow::createTableViewCell()
{
    auto* cell = new PeopleRelationCell(kCellIdentifier);
    cell->setBackgroundColor(backgroundPattern());
    return cell;
}

void YbQXVwCtrlPeopleFollow::loadAvatar(UIImageView* view, std::uint64_t uid)
{
    setAvatarWithUid(view, uid);
}

void YbQXVwCtrlPeopleFollow::fillCell(UITableViewCell* cell, const YbQXPeopleFans& record)
{
    auto* row = dynamic_cast<PeopleRelationCell*>(cell);
    if (!row)
        return;
    loadAvatar(row->avatarView(), record._id);
    row->nameLabel()->setText(record.name);
    row->fansCountLabel()->setText(platform::format(
        platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_Fans_Number")), record.fansCount));
    row->followCountLabel()->setText(platform::format(
        platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_Focus_Number")), record.followCount));
    row->relationTagLabel()->setText(relationTag(record, bQueryDestIsLogin(), isMutualOnOwnList(record)));
}

QString YbQXVwCtrlPeopleFollow::relationTag(const YbQXPeopleFans& person, bool ownList, bool ownListMutual)
{
    const auto text = [](const char* key) { return platform::localizedString(QString::fromLatin1(key)); };
    if (person._id == YbNetReqSNS::loginUserID())
        return QString();
    if (ownList)
        return ownListMutual ? text("YbQXVwCtrlPeopleFans_lb_Text_MutualConcern") : QString();
    if (person.followIt && person.followMe)
        return text("YbQXVwCtrlPeopleFans_lb_Text_MutualConcern");
    if (person.followIt)
        return text("YbQXVwCtrlPeopleFans_lb_Text_AttentionedTa");
    if (person.followMe)
        return text("YbQXVwCtrlPeopleFans_lb_Text_AttentionedMe");
    return QString();
}

void YbQXVwCtrlPeopleFollow::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.row() >= records().size())
        return;
    const YbQXPeopleFansPtr person = records()[indexPath.row()];
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(person->_id, person->name))
        zq_pushViewController(this, page, true);
}
