#include "square/service/LifeSquareCommonAction.h"

#include "square/core/LifeSquareContract.h"
#include "square/model/RelativeTimeText.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "uikit/UINavigationController.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kPhotoViewerStyle = 4;

// The push operation of every screen: push when there is a navigation controller, present
// otherwise. Nothing for no screen.
void push(UIViewController* from, UIViewController* screen)
{
    if (screen)
        zq_pushViewController(from, screen, true);
}

// An animated push on the screen's own navigation controller; nothing without one.
void plainPush(UIViewController* from, UIViewController* screen)
{
    if (!screen)
        return;
    UINavigationController* navigation = from ? from->navigationController() : nullptr;
    if (!navigation) {
        delete screen;
        return;
    }
    navigation->pushViewController(screen, true);
}

std::shared_ptr<LifeSquareContract> contract()
{
    return LifeSquareContract::lifeSquareInterface();
}


} // namespace

void LifeSquareCommonAction::JumpToLookImages(const QStringList& pictures, qint64 index, UIViewController* from)
{
    QList<PhotoRecordPtr> photos;
    for (const QString& picture : pictures)
        photos << PhotoRecord::photoWithURL(QUrl(picture));
    MultiPhotoViewController* viewer = MultiPhotoViewController::initWithImage(photos, {}, kPhotoViewerStyle, u""_s);
    viewer->setPhotoIndex(index);
    viewer->setHidesBottomBarWhenPushed(true);
    plainPush(from, viewer);
}

void LifeSquareCommonAction::JumpToLookWebView(const QString&) {}

void LifeSquareCommonAction::JumpToUserHome(quint64 uid, UIViewController* from)
{
    const auto home = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
        InterfaceFactory::kPersonalHomeInterface);
    if (home)
        plainPush(from, home->createYbQXVwCtrlPeopleHome(uid, QString()));
}

void LifeSquareCommonAction::JumpToTeamHomeWithTeamId(quint64 teamId, const QString& teamName, UIViewController* from)
{
    if (const auto square = contract())
        push(from, square->CreateTeamSideMenuViewControllerTeamID(teamId, teamName));
}

void LifeSquareCommonAction::JumpToPostDetailWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                                          const QList<std::shared_ptr<CommentInfo>>& comments,
                                                          UIViewController* from)
{
    JumpToPostDetailWithPostInfo(post, comments, false, from);
}

void LifeSquareCommonAction::JumpToPostDetailWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                                          const QList<std::shared_ptr<CommentInfo>>& comments,
                                                          bool scorllToComment, UIViewController* from)
{
    const auto square = contract();
    if (!square)
        return;
    QList<std::shared_ptr<CommentWithRecentReply>> wrapped;
    for (const auto& comment : comments) {
        auto item = std::make_shared<CommentWithRecentReply>();
        item->commentInfo = comment;
        wrapped << item;
    }
    push(from, square->createPostDetailViewControllerWithPostInfo(post, wrapped, scorllToComment));
}

void LifeSquareCommonAction::JumpToPostCommentWithCommentInfo(const std::shared_ptr<CommentInfo>& comment, qint64 floor,
                                                              UIViewController* from)
{
    if (const auto square = contract())
        push(from, square->createPostReplyViewController(nullptr, comment, {}, floor));
}

void LifeSquareCommonAction::JumpToCommunityHomeWithCommunityId(quint64 communityId, const QString& communityName,
                                                                qint64 role, UIViewController* from)
{
    const auto square = contract();
    if (!square)
        return;
    push(from, role != 0 ? square->createSideViewControllerWithCommunityID(communityId, communityName)
                         : square->CreateCommunityHomeViewControllerWithCommunityID(communityId, communityName, false));
}

void LifeSquareCommonAction::JumpToScopeHomeWithScopeInfo(const std::shared_ptr<ScopeInfo>& scope, UIViewController* from)
{
    if (!scope)
        return;
    if (scope->type == ScopeInfo::TypeTeam)
        JumpToTeamHomeWithTeamId(scope->scopeId, scope->name, from);
    else
        JumpToCommunityHomeWithCommunityId(scope->scopeId, scope->name, qint64(scope->role), from);
}

void LifeSquareCommonAction::JumpToCreateTeamFromViewController(UIViewController* from)
{
    if (const auto square = contract())
        push(from, square->setCreateTeamViewController());
}

void LifeSquareCommonAction::JumpToCreateCommunityFromViewController(UIViewController* from)
{
    if (const auto square = contract())
        push(from, square->setCreateCommunityViewController());
}

QString LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double milliseconds)
{
    return relativeTimeText(milliseconds);
}

QString LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double milliseconds, const QDateTime& now)
{
    return relativeTimeText(milliseconds, now);
}
