#include "login/view/LoginUserListView.h"

#include "login/view/LoginAvatarLoader.h"
#include "login/view/LoginImages.h"
#include "login/view/LoginUserListViewCell.h"

#include "ui_framework/view/UIPanddingLabel.h"
#include "user/core/JobNumberConfig.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

#include <QPointer>

namespace {

const QString kMidCellIdentifier = QStringLiteral("UserSelectCellMid");
const QString kBottomCellIdentifier = QStringLiteral("UserSelectCellBottom");

} // namespace

LoginUserListView::LoginUserListView(const QRectF& frame, qint64 listRowAmount)
    : UIView(QRectF(frame.x(), frame.y(), frame.width(), heightForRowAmount(listRowAmount)))
    , m_tvUser(new UITableView(QRectF(QPointF(0, 0), QSizeF(frame.width(), heightForRowAmount(listRowAmount))),
                               UITableViewStyle::Plain))
{
    setBackgroundColor(Qt::transparent);
    m_tvUser->setDataSource(this);
    m_tvUser->setDelegate(this);
    m_tvUser->setBackgroundColor(Qt::transparent);
    m_tvUser->setBounces(false);
    m_tvUser->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tvUser->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
    addSubview(m_tvUser);
}

LoginUserListView::~LoginUserListView()
{
    m_tvUser->setDataSource(nullptr);
    m_tvUser->setDelegate(nullptr);
}

qreal LoginUserListView::heightForRowAmount(qint64 rows)
{
    if (rows <= 0)
        return 0;
    if (rows == 1)
        return kLastRowHeight;
    return kRowHeight * static_cast<qreal>(rows) + (kLastRowHeight - kRowHeight);
}

void LoginUserListView::setArrUser(const QList<std::shared_ptr<UserConfig>>& users)
{
    m_arrUser = users;
    m_tvUser->reloadData();
}

void LoginUserListView::setNCurSelect(qint64 row)
{
    m_nCurSelect = row;
    m_tvUser->reloadData();
}

int LoginUserListView::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_arrUser.size());
}

qreal LoginUserListView::heightForRowAtIndexPath(UITableView*, const NSIndexPath& path)
{
    return path.row() + 1 == m_arrUser.size() ? kLastRowHeight : kRowHeight;
}

UITableViewCell* LoginUserListView::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path)
{
    const bool last = path.row() + 1 == m_arrUser.size();
    const QString& identifier = last ? kBottomCellIdentifier : kMidCellIdentifier;
    auto* cell = dynamic_cast<LoginUserListViewCell*>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new LoginUserListViewCell(UITableViewCellStyle::Subtitle, identifier);
        cell->setEPos(last ? LoginUserListViewCell::Last : LoginUserListViewCell::Middle);
        const UIImage background =
            last ? login_images::stretchable(QStringLiteral("LoginUserLVBottomCell.png"), UIEdgeInsets{2, 10, 11, 10})
                 : login_images::stretchable(QStringLiteral("LoginUserLVMidCell.png"), UIEdgeInsets{5, 10, 5, 10});
        cell->setBackgroundView(new UIImageView(background));
    }
    cell->setBackgroundColor(Qt::transparent);
    cell->setAccessoryType(path.row() == m_nCurSelect ? UITableViewCellAccessoryType::Checkmark
                                                       : UITableViewCellAccessoryType::None);
    UIButton* remove = cell->btnDel();
    remove->setAlpha(1);
    remove->setTag(static_cast<int>(path.row()));
    remove->removeTarget(nullptr);
    remove->addAction(UIControlEvent::TouchUpInside, [self = QPointer<LoginUserListView>(this)](UIControl* sender, UIEvent*) {
        if (self)
            self->btnDelDidClick(static_cast<UIButton*>(sender));
    });

    const std::shared_ptr<UserConfig>& user = m_arrUser.at(path.row());
    LoginAvatarLoader::showAvatar(cell->ivAvatar(), user->qwLastUid(), user->dwSysAvatar());
    if (const auto jobNumber = std::dynamic_pointer_cast<JobNumberConfig>(user)) {
        cell->lbText()->setAdjustsFontSizeToFitWidth(true);
        cell->lbText()->setText(jobNumber->strJobNumber());
    } else {
        cell->lbText()->setAdjustsFontSizeToFitWidth(false);
        cell->lbText()->setText(user->strAccount());
    }
    return cell;
}

void LoginUserListView::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    QPointer<LoginUserListView> self(this);
    if (m_delegate)
        m_delegate->didSelectItemAtIndex(this, path.row());
    if (self)
        closeSelf();
}

void LoginUserListView::btnDelDidClick(UIButton* button)
{
    QPointer<LoginUserListView> self(this);
    if (button->tag() >= 0 && m_delegate)
        m_delegate->didDeleteItemAtIndex(this, button->tag());
    if (self)
        closeSelf();
}

void LoginUserListView::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    closeSelf();
}

void LoginUserListView::closeSelf()
{
    if (m_delegate)
        m_delegate->didClosedLoginUserListView(this);
    if (superview()) {
        removeFromSuperview();
        deleteLater();
    }
}
