#include "sns/controller/relation/YbQXVwCtrlPeopleBlackList.h"

#include "sns/controller/relation/PersonButtonCell.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITouch.h"

#include "platform/Bundle.h"

#include <algorithm>

namespace {

constexpr int kTakeOffTheList = 0;

} // namespace

YbQXVwCtrlPeopleBlackList::YbQXVwCtrlPeopleBlackList(std::uint64_t uid, const QString& userName)
    : PeoplePageListViewController(uid, userName, 0, kPageSize)
{
}

YbQXVwCtrlPeopleBlackList::~YbQXVwCtrlPeopleBlackList()
{
    willDismissModalViewController();
}

void YbQXVwCtrlPeopleBlackList::viewDidLoad()
{
    PeoplePageListViewController::viewDidLoad();
    m_removeDest = 0;
}

bool YbQXVwCtrlPeopleBlackList::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return orientation == UIInterfaceOrientationPortrait;
}

QString YbQXVwCtrlPeopleBlackList::titleKey() const
{
    return QStringLiteral("YbQXVwCtrlPeopleBlackList_lb_Title");
}

std::shared_ptr<HTTPRequestOperation> YbQXVwCtrlPeopleBlackList::requestPage(std::int64_t page, PageBlock block)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return nullptr;
    return sns->netReqKivBlackListWithUserID(
        pr_userID(), std::uint64_t(page), std::uint64_t(pageSize()),
        [block](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant& result) {
            const auto blocked = result.value<QList<YbQXPeopleBlackPtr>>();
            block(errorText, success, QList<YbQXPeopleFansPtr>(blocked.cbegin(), blocked.cend()));
        });
}

UITableViewCell* YbQXVwCtrlPeopleBlackList::createTableViewCell()
{
    auto* cell = new PersonButtonCell(
        kCellIdentifier,
        {QRectF(70, 25, 160, 15), 15, platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_RemoveForBackList"))});
    cell->setBackgroundColor(backgroundPattern());
    const QPointer<YbQXVwCtrlPeopleBlackList> guard(this);
    cell->removeButton()->addAction(UIControlEvent::TouchUpInside, [guard](UIControl* sender, UIEvent* event) {
        if (guard)
            guard->OnRemove(dynamic_cast<UIButton*>(sender), event);
    });
    return cell;
}

void YbQXVwCtrlPeopleBlackList::fillCell(UITableViewCell* cell, const YbQXPeopleFans& record)
{
    auto* row = dynamic_cast<PersonButtonCell*>(cell);
    if (!row)
        return;
    setAvatarWithUid(row->avatarView(), record._id, avatar_with_uid::kUnknownSysAvatar,
                     UIImage::imageNamed(QStringLiteral("SystemAvatar/1.png")));
    row->nameLabel()->setText(record.name);
}

// MARK: removal

void YbQXVwCtrlPeopleBlackList::OnRemove(UIButton* sender, UIEvent* event)
{
    UITableView* table = tableView();
    if (!table || !sender || m_hoRemove)
        return;
    // The touch's place in the table, or the button's own middle for a touch not reported.
    const QPointF location = event && !event->allTouches().isEmpty()
                                 ? event->allTouches().first()->locationInView(table)
                                 : sender->convertPointToView(sender->bounds().center(), table);
    const NSIndexPath path = table->indexPathForRowAtPoint(location);
    if (!path.isValid() || path.row() >= records().size())
        return;
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    m_removeDest = records()[path.row()]->_id;
    showMaskViewForModal(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleBlackList_hub_Msg_removing")));
    const QPointer<YbQXVwCtrlPeopleBlackList> guard(this);
    m_hoRemove = sns->netReqKivShiftBlackListRelation(
        kTakeOffTheList, m_removeDest,
        [guard](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant&) {
            if (guard)
                guard->removalAnswered(errorText, success);
        });
}

void YbQXVwCtrlPeopleBlackList::removalAnswered(const QString& errorText, bool success)
{
    m_hoRemove.reset();
    hideMaskViewForModal();
    if (!success) {
        NotifyHUD::presentErrorNotify(YbCommonFunc::stringIsNullOrEmpty(errorText)
                                          ? platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_NetError"))
                                          : errorText);
        return;
    }
    QList<YbQXPeopleFansPtr>& people = mutableRecords();
    const std::uint64_t removed = m_removeDest;
    const auto it = std::find_if(people.begin(), people.end(), [removed](const YbQXPeopleFansPtr& person) { return person->_id == removed; });
    if (it != people.end()) {
        m_removeDest = 0;
        people.erase(it);
        if (tableView())
            tableView()->reloadData();
    }
    NotifyHUD::presentCorrectNotify(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleBlackList_hub_Msg_RemoveSucceed")));
}

void YbQXVwCtrlPeopleBlackList::showMaskViewForModal(const QString& text)
{
    if (tableView())
        showPeopleMask(m_maskViewLoad, view(), tableView()->frame(), text);
}

void YbQXVwCtrlPeopleBlackList::hideMaskViewForModal()
{
    hidePeopleMask(m_maskViewLoad);
}

void YbQXVwCtrlPeopleBlackList::willDismissModalViewController()
{
    PeoplePageListViewController::willDismissModalViewController();
    if (m_hoRemove)
        m_hoRemove->cancel();
    m_hoRemove.reset();
}
