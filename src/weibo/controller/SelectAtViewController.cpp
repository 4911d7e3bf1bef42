#include "weibo/controller/SelectAtViewController.h"

#include "org/core/OrgInterface.h"

#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "platform/Bundle.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"

namespace {

constexpr double kSearchFieldHeight = 44;
const QString kCellIdentifier = QStringLiteral("SelectAtCell");

} // namespace

SelectAtViewController::SelectAtViewController(YbQXSelectAtDelegate* delegate) : m_delegate(delegate)
{
}

SelectAtViewController::~SelectAtViewController()
{
    *m_alive = false;
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void SelectAtViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    navigationItem()->setTitle(QStringLiteral("选择提醒的人"));
    UIView* root = view();
    const QRectF bounds = root->bounds();
    m_searchField = new UITextField(QRectF(8, 0, bounds.width() - 16, kSearchFieldHeight));
    m_searchField->setPlaceholder(QStringLiteral("搜索"));
    m_searchField->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_searchField->addAction(UIControlEvent::EditingChanged,
                             [this](UIControl*, UIEvent*) { searchWithKeyword(m_searchField->text()); });
    root->addSubview(m_searchField);

    m_tableView = new UITableView(
        QRectF(0, kSearchFieldHeight, bounds.width(), bounds.height() - kSearchFieldHeight), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    root->addSubview(m_tableView);
}

void SelectAtViewController::searchWithKeyword(const QString& keyword)
{
    const quint64 generation = ++m_searchGeneration;
    const QString trimmed = keyword.trimmed();
    const std::shared_ptr<OrgInterface> org = OrgInterface::singleton();
    if (trimmed.isEmpty() || !org) {
        m_users.clear();
        if (m_tableView)
            m_tableView->reloadData();
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    org->searchOrgUserUids(trimmed, [this, alive, generation](const std::optional<QList<qint64>>& uids) {
        if (alive.expired() || generation != m_searchGeneration)
            return;
        m_users.clear();
        const std::shared_ptr<UserInterface> users = UserInterface::singleton();
        for (const qint64 uid : uids.value_or(QList<qint64>())) {
            const DetailUserInfoPtr info = users ? users->userInfoFromMemoryWithUid(std::uint64_t(uid)) : nullptr;
            m_users.append(SelectAtUser{quint64(uid), info ? info->name() : QString::number(uid)});
        }
        if (m_tableView)
            m_tableView->reloadData();
    });
}

void SelectAtViewController::selectUser(const SelectAtUser& user)
{
    if (CurUserInfo::instance().isCurUserUid(user.uid)) {
        ProgressHUDEx::instance().showMsg(
            platform::localizedString(QStringLiteral("FollowListForSelectView_hub_Msg_CannotSelectSelf")), 1);
        return;
    }
    if (m_delegate)
        m_delegate->didSelectedAtComplete({user});
    zq_popViewControllerAnimated(this, true);
}

int SelectAtViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_users.size());
}

UITableViewCell* SelectAtViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
    if (indexPath.row() >= 0 && indexPath.row() < m_users.size())
        cell->textLabel()->setText(m_users.at(indexPath.row()).strName);
    return cell;
}

void SelectAtViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.row() >= 0 && indexPath.row() < m_users.size())
        selectUser(m_users.at(indexPath.row()));
}
