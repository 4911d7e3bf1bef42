#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"

#include "sns/controller/detail/PeopleLists.h"
#include "sns/controller/relation/PeoplePageListViewController.h"
#include "sns/controller/relation/PersonButtonCell.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/model/YbQXPeopleAdvisedFollow.h"

#include "photowall/YbPWCommonFunc.h"
#include "photowall/core/PhotoWallInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

namespace {

const QString kNobodyFound = QStringLiteral("没有找到好友哦，请再试试");
constexpr qreal kSearchStripHeight = 46;
constexpr qreal kGuessStripHeight = 40;

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

YbQXVwCtrlAdvisedFollow* YbQXVwCtrlAdvisedFollow::initWithDefaultNibName()
{
    return new YbQXVwCtrlAdvisedFollow;
}

YbQXVwCtrlAdvisedFollow::~YbQXVwCtrlAdvisedFollow()
{
    if (m_searchTF)
        m_searchTF->setDelegate(nullptr);
    willDismissModalViewController();
}

// The outlets the screen's layout file held: the top bar with its back button, and the table.
void YbQXVwCtrlAdvisedFollow::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(PeoplePageListViewController::backgroundPattern());
    m_vwTopBar = new UIView(QRectF(0, 0, root->bounds().width(), gNavigationHeaderHeight));
    m_vwTopBar->setBackgroundColor(QColor(0xf7, 0xf7, 0xf7));
    root->addSubview(m_vwTopBar);
    m_btnBack = new UIButton(UIButtonType::Custom, QRectF(5, gNavigationHeaderHeight - 44, 50, 44));
    m_btnBack->setImage(UIImage::imageNamed(QStringLiteral("topnav_back_normal.png")), UIControlStateFlag::Normal);
    m_btnBack->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_select.png")), UIControlStateFlag::Highlighted);
    m_btnBack->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { OnBack(); });
    m_vwTopBar->addSubview(m_btnBack);
    m_tb = new UITableView(root->bounds(), UITableViewStyle::Plain);
    m_tb->setBackgroundColor(Qt::transparent);
    m_tb->setDataSource(this);
    m_tb->setDelegate(this);
    root->addSubview(m_tb);
    setView(root);
}

void YbQXVwCtrlAdvisedFollow::viewDidLoad()
{
    YbQXVwCtrlBase::viewDidLoad();
    creatSearchView();
    creatGuessYourLikeView();
    m_pageStart = 1;
    m_bReqOver = false;
    m_bNetException = false;
    m_bsearchByGuess = true;
    refreshGuessView();
    if (const auto sns = SNSInterfaceInstance::singleton()) {
        const QPointer<YbQXVwCtrlAdvisedFollow> guard(this);
        sns->userMakeANewFollowAddObserver(m_observers, [guard](const platform::Notification& notification) {
            if (const auto* pair = std::any_cast<QVariantList>(&notification.object); guard && pair)
                guard->handleNotifyHaveNewFriend(*pair);
        });
        sns->userRemoveAFollowAddObserver(m_observers, [guard](const platform::Notification& notification) {
            if (const auto* pair = std::any_cast<QVariantList>(&notification.object); guard && pair)
                guard->handleNotifyNoMoreFriend(*pair);
        });
    }
}

void YbQXVwCtrlAdvisedFollow::creatSearchView()
{
    const qreal width = view()->bounds().width();
    m_searchBar = new UIImageView(QRectF(0, m_vwTopBar->frame().height(), width, kSearchStripHeight));
    m_searchBar->setImage(UIImage::imageNamed(QStringLiteral("chat_searchrect_bkg_2.png")));
    m_searchBar->setBackgroundColor(QColor(0xe8, 0xe4, 0xe0));
    m_searchBar->setUserInteractionEnabled(true);
    auto* box = new UIImageView(QRectF(8, 7, 244, 30));
    box->setImage(UIImage::imageNamed(QStringLiteral("chat_searchrect.png")).stretchableImageWithLeftCapWidth(6, 15));
    box->setBackgroundColor(Qt::white);
    m_searchBar->addSubview(box);
    auto* magnifier = new UIImageView(QRectF(15, 12, 20, 20));
    magnifier->setImage(UIImage::imageNamed(QStringLiteral("chat_search.png")));
    m_searchBar->addSubview(magnifier);
    m_searchTF = new UITextField(QRectF(37, 7, 215, 30));
    m_searchTF->setFont(UIFont::systemFontOfSize(16));
    m_searchTF->setBorderStyle(UITextBorderStyle::None);
    m_searchTF->setPlaceholder(localized("RecentListView_search_Placeholder"));
    m_searchTF->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_searchTF->setReturnKeyType(UIReturnKeyType::Done);
    m_searchTF->setDelegate(this);
    m_searchBar->addSubview(m_searchTF);
    m_searchButton = new UIButton(UIButtonType::Custom, QRectF(260, 7, 50, 30));
    m_searchButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_normal.png")).stretchableImageWithLeftCapWidth(21, 15),
                                       UIControlStateFlag::Normal);
    m_searchButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_select.png")).stretchableImageWithLeftCapWidth(21, 15),
                                       UIControlStateFlag::Highlighted);
    m_searchButton->setTitle(localized("RecentListView_search_Placeholder"), UIControlStateFlag::Normal);
    m_searchButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_searchButton->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    m_searchButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { OnSearchClick(); });
    m_searchBar->addSubview(m_searchButton);
    view()->addSubview(m_searchBar);
}

void YbQXVwCtrlAdvisedFollow::creatGuessYourLikeView()
{
    m_guessViewBkg = new UIImageView(QRectF(0, m_searchBar->frame().bottom(), view()->bounds().width(), kGuessStripHeight));
    m_guessViewBkg->setImage(UIImage::imageNamed(QStringLiteral("adsbk_guessview_bkg.png")).stretchableImageWithLeftCapWidth(1, 9));
    m_guessViewBkg->setUserInteractionEnabled(true);
    auto* label = new UILabel(QRectF(10, 6, 300, 30));
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(QColor(94, 80, 67));
    label->setFont(UIFont::systemFontOfSize(16));
    label->setText(localized("YbQXVwCtrlAdvisedFollow_lb_Text_GuessYuLike"));
    m_guessViewBkg->addSubview(label);
    view()->addSubview(m_guessViewBkg);
}

void YbQXVwCtrlAdvisedFollow::refreshGuessView()
{
    if (!m_tb || !m_guessViewBkg)
        return;
    m_guessViewBkg->setHidden(!m_bsearchByGuess);
    const qreal top = m_vwTopBar->frame().height() + kSearchStripHeight + (m_bsearchByGuess ? kGuessStripHeight : 0);
    m_tb->setFrame(QRectF(0, top, 320, view()->bounds().height() - top));
}

void YbQXVwCtrlAdvisedFollow::viewDidAppear(bool animated)
{
    YbQXVwCtrlBase::viewDidAppear(animated);
    // Back from the chooser without a follow: its finish block never came.
    hideMaskViewForLoad();
    m_strDestFollowName.clear();
}

void YbQXVwCtrlAdvisedFollow::viewWillDisappear(bool animated)
{
    if (isBeingDismissed())
        willDismissModalViewController();
    YbQXVwCtrlBase::viewWillDisappear(animated);
}

void YbQXVwCtrlAdvisedFollow::didMoveToParentViewController(UIViewController* parent)
{
    if (!parent)
        willDismissModalViewController();
    YbQXVwCtrlBase::didMoveToParentViewController(parent);
}

void YbQXVwCtrlAdvisedFollow::willDismissModalViewController()
{
    m_observers.removeAllObservers();
    if (m_tb) {
        m_tb->setDelegate(nullptr);
        m_tb->setDataSource(nullptr);
    }
    if (m_hoRefresh)
        m_hoRefresh->cancel();
    m_hoRefresh.reset();
    m_adviceRunning = false;
    if (m_searchToken)
        m_searchToken->store(true);
    m_searchToken.reset();
}

void YbQXVwCtrlAdvisedFollow::prepareDismissViewController()
{
    willDismissModalViewController();
}

void YbQXVwCtrlAdvisedFollow::OnBack()
{
    willDismissModalViewController();
    zq_popViewControllerAnimated(this, true);
}

// --- Searching and paging ---

void YbQXVwCtrlAdvisedFollow::OnSearchClick()
{
    if (m_searchTF)
        m_searchTF->resignFirstResponder();
    const QString keyword = m_searchTF ? m_searchTF->text().trimmed() : QString();
    m_bsearchByGuess = keyword.isEmpty();
    m_searchKeyword = keyword;
    m_searchOffset = 0;
    clearAllBeforeRefresh();
    if (m_tb) {
        // A new list starts at its top, where its loading row asks for the first page.
        m_tb->setContentOffset(QPointF(0, 0));
        m_tb->reloadData();
    }
    refreshGuessView();
}

void YbQXVwCtrlAdvisedFollow::clearAllBeforeRefresh()
{
    m_bReqOver = false;
    m_bNetException = false;
    m_pageStart = 1;
    m_arrPeople.clear();
    if (m_searchButton)
        m_searchButton->setEnabled(true);
    if (m_hoRefresh)
        m_hoRefresh->cancel();
    m_hoRefresh.reset();
    m_adviceRunning = false;
    if (m_searchToken)
        m_searchToken->store(true);
    m_searchToken.reset();
}

void YbQXVwCtrlAdvisedFollow::getCurrentAdvisedFollow()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    if (m_searchButton)
        m_searchButton->setEnabled(false);
    m_adviceRunning = true;
    const QPointer<YbQXVwCtrlAdvisedFollow> guard(this);
    m_hoRefresh = sns->netReqEntpWbCurrentAdvisedFollowWithPageStart(
        m_pageStart, kPageSize,
        [guard](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant& result) {
            if (!guard)
                return;
            guard->m_hoRefresh.reset();
            guard->m_adviceRunning = false;
            if (guard->m_searchButton)
                guard->m_searchButton->setEnabled(true);
            QList<Person> people;
            for (const YbQXPeopleAdvisedFollowPtr& advised : result.value<QList<YbQXPeopleAdvisedFollowPtr>>())
                people.append({advised->_id, advised->name});
            guard->processReturnOfRefresh(people, errorText, success);
        });
}

void YbQXVwCtrlAdvisedFollow::getSchoolmateDetailUserInfo()
{
    auto token = std::make_shared<std::atomic<bool>>(false);
    m_searchToken = token;
    const QPointer<YbQXVwCtrlAdvisedFollow> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [guard, token, condition = YbQXPhotoWallSearchCondition{m_searchKeyword, m_searchOffset, kPageSize}] {
        QList<Person> people;
        if (const auto wall = PhotoWallInterfaceInstance::singleton()) {
            const QList<std::uint64_t> uids = wall->getSchoolmateDetailUserInfoWithSearchCondition(condition, condition.offset == 0);
            for (const YbQXPeopleAvatarPtr& avatar : YbPWCommonFunc::genArrPeoplePhotoForArrKivUid(uids, false))
                people.append({avatar->_id, avatar->name});
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, token, people] {
            if (token->load() || !guard)
                return;
            guard->m_searchToken.reset();
            guard->processReturnOfRefresh(people, QString(), true);
        });
    });
}

void YbQXVwCtrlAdvisedFollow::processReturnOfRefresh(const QList<Person>& people, const QString& reportResult, bool success)
{
    if (success) {
        m_arrPeople += people;
        const bool full = people.size() >= qsizetype(kPageSize);
        if (m_bsearchByGuess) {
            // The advice request names no page: a second one would bring the same people again.
            if (full)
                ++m_pageStart;
            m_bReqOver = true;
        } else if (full) {
            m_searchOffset += people.size();
        } else {
            m_bReqOver = true;
        }
        if (m_arrPeople.isEmpty())
            NotifyHUD::presentErrorNotify(kNobodyFound);
    } else {
        if (!YbCommonFunc::stringIsNullOrEmpty(reportResult))
            NotifyHUD::presentErrorNotify(reportResult);
        m_bNetException = true;
    }
    if (m_tb)
        m_tb->reloadData();
    refreshGuessView();
}

// --- Rows ---

int YbQXVwCtrlAdvisedFollow::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_arrPeople.size()) + (m_bReqOver || m_bNetException ? 0 : 1);
}

qreal YbQXVwCtrlAdvisedFollow::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

qreal YbQXVwCtrlAdvisedFollow::heightForHeaderInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* YbQXVwCtrlAdvisedFollow::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.row() >= m_arrPeople.size()) {
        // The loading row asks for the next page, unless one is on its way.
        if (!isRequesting()) {
            if (m_bsearchByGuess)
                getCurrentAdvisedFollow();
            else
                getSchoolmateDetailUserInfo();
        }
        return PeoplePageListViewController::loadingCell(Qt::transparent);
    }
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = createTableViewCell();
    fillCell(cell, indexPath.row());
    return cell;
}

UITableViewCell* YbQXVwCtrlAdvisedFollow::createTableViewCell()
{
    auto* cell = new PersonButtonCell(kCellIdentifier, {QRectF(70, 25, 200, 15), 15, QString()});
    cell->setBackgroundColor(Qt::transparent);
    UIButton* add = cell->removeButton();
    add->setFrame(QRectF(263, 7, 50, 50));
    add->setImage(UIImage::imageNamed(QStringLiteral("adsbk_add_friend.png")), UIControlStateFlag::Normal);
    add->setImageEdgeInsets(UIEdgeInsets{13, 13, 13, 13});
    const QPointer<YbQXVwCtrlAdvisedFollow> guard(this);
    add->addAction(UIControlEvent::TouchUpInside, [guard](UIControl* sender, UIEvent*) {
        if (guard)
            guard->OnFollow(dynamic_cast<UIButton*>(sender));
    });
    return cell;
}

void YbQXVwCtrlAdvisedFollow::fillCell(UITableViewCell* cell, int row)
{
    auto* person = dynamic_cast<PersonButtonCell*>(cell);
    if (!person)
        return;
    const Person& shown = m_arrPeople.at(row);
    person->nameLabel()->setText(shown.name);
    setAvatarWithUid(person->avatarView(), shown._id, 1);
    // The button carries its row; the follow check answers only the row that asked.
    UIButton* add = person->removeButton();
    add->setTag(row);
    const QPointer<UIButton> button(add);
    const QPointer<YbQXVwCtrlAdvisedFollow> guard(this);
    const std::uint64_t uid = shown._id;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard, button, row, uid] {
        const auto sns = SNSInterfaceInstance::singleton();
        const bool hide = (sns && sns->isFollowingIt(uid)) || uid == CurUserInfo::instance().qwUid();
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, button, row, uid, hide] {
            if (guard && button && button->tag() == row && row < guard->m_arrPeople.size()
                && guard->m_arrPeople.at(row)._id == uid)
                button->setHidden(hide);
        });
    });
}

void YbQXVwCtrlAdvisedFollow::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (m_searchTF)
        m_searchTF->resignFirstResponder();
    if (indexPath.row() >= m_arrPeople.size())
        return;
    const Person& person = m_arrPeople.at(indexPath.row());
    sns_detail::pushPeopleHome(this, person._id, person.name);
}

bool YbQXVwCtrlAdvisedFollow::textFieldShouldReturn(UITextField* textField)
{
    textField->resignFirstResponder();
    return true;
}

// --- Following ---

void YbQXVwCtrlAdvisedFollow::OnFollow(UIButton* sender)
{
    if (!sender || sender->tag() < 0 || sender->tag() >= m_arrPeople.size())
        return;
    const Person& person = m_arrPeople.at(sender->tag());
    m_uiDestFollowID = person._id;
    m_strDestFollowName = person.name;
    showPeopleMask(m_maskViewLoad, view(), view()->bounds(), localized("YbQXVwCtrlAdvisedFollow_hub_Msg_AttentionApplying"));
    const auto sns = SNSInterfaceInstance::singleton();
    const QPointer<YbQXVwCtrlAdvisedFollow> guard(this);
    UIViewController* chooser = sns ? sns->createSelectSubGroupViewControllerWithUid(m_uiDestFollowID, [guard](bool) {
        if (!guard)
            return;
        guard->m_strDestFollowName.clear();
        guard->hideMaskViewForLoad();
        if (guard->m_tb)
            guard->m_tb->reloadData();
    })
                                    : nullptr;
    if (chooser)
        zq_pushViewController(this, chooser, true);
    else
        hideMaskViewForLoad();
}

void YbQXVwCtrlAdvisedFollow::hideMaskViewForLoad()
{
    hidePeopleMask(m_maskViewLoad);
}

void YbQXVwCtrlAdvisedFollow::handleNotifyHaveNewFriend(const QVariantList& pair)
{
    if (pair.size() < 2)
        return;
    const std::uint64_t uid = pair.at(1).toULongLong();
    for (qsizetype i = 0; i < m_arrPeople.size(); ++i) {
        if (m_arrPeople.at(i)._id == uid) {
            m_arrPeople.removeAt(i);
            if (m_tb)
                m_tb->reloadData();
            return;
        }
    }
}

void YbQXVwCtrlAdvisedFollow::handleNotifyNoMoreFriend(const QVariantList& pair)
{
    if (pair.size() >= 2 && pair.at(1).toULongLong() != 0 && m_tb)
        m_tb->reloadData();
}
