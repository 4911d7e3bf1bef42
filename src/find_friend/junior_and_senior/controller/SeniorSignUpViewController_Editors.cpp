// The sign-up form's row editors: home town, high school and declaration (through the profile
// changes every editing screen shares) and the avatar. Each changes the login user's own profile;
// the form then reads the profile again.
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/view/YbQXVwShowAvatarPortrait.h"

#include "photowall/core/PhotoWallInterfaceInstance.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "platform/Bundle.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace {

QString cancelText()
{
    return platform::localizedString(QStringLiteral("Common_msg_Cancel"));
}

} // namespace

PeopleInfoChanges::Host SeniorSignUpViewController::changesHost()
{
    const QPointer<SeniorSignUpViewController> self(this);
    PeopleInfoChanges::Host host;
    host.screen = this;
    host.showSaving = [self](const QString& text) {
        if (self)
            self->showMaskView(text);
    };
    host.hideSaving = [self] {
        if (self)
            self->hideMaskView();
    };
    host.signatureSaved = [self](const DetailUserInfoPtr& profile) { self->updateUserSignUpInfoAfterGetDetailInfo(profile); };
    host.studentInfoSaved = [self] { self->reloadFromCurrentUser(); };
    return host;
}

// MARK: home town, high school and declaration

void SeniorSignUpViewController::changeHomeTown()
{
    m_changes.changeHomeTown(m_curUserDetailInfo);
}

void SeniorSignUpViewController::homeTownChosen(const std::optional<QNSectionDataModel>& province,
                                                const std::optional<QNSectionDataModel>& city)
{
    m_changes.homeTownChosen(m_curUserDetailInfo.get(), province, city);
}

void SeniorSignUpViewController::changeHighSchool()
{
    m_changes.changeHighSchool(m_studentInfoDic.value(QStringLiteral("highschoolcode")).toString());
}

void SeniorSignUpViewController::highSchoolChosen(const SchoolModel& school)
{
    m_changes.highSchoolChosen(m_studentInfoDic.value(QStringLiteral("highschoolcode")).toString(), school);
}

void SeniorSignUpViewController::changeSignature()
{
    m_changes.changeSignature(kDeclarationTitle, declaration(), m_curUserDetailInfo);
}

void SeniorSignUpViewController::signatureChosen(const QString& text)
{
    m_changes.signatureChosen(declaration(), text, m_curUserDetailInfo);
}

void SeniorSignUpViewController::changeStudentInfoWithData(const QVariantMap& body)
{
    m_changes.changeStudentInfoWithData(body);
}

void SeniorSignUpViewController::reloadFromCurrentUser()
{
    // Before the login user's record is read the form keeps the profile it showed.
    if (const DetailUserInfoPtr mine = CurUserInfo::instance().detailUserInfo())
        m_curUserDetailInfo = mine;
    updateUserSignUpInfoAfterGetDetailInfo(m_curUserDetailInfo);
}

// MARK: avatar

void SeniorSignUpViewController::avatarDidClick()
{
    QStringList buttons{kChangeAvatarTitle};
    if (m_sysAvatarImgID < 1)
        buttons.append(kBiggerAvatarTitle);
    auto* sheet = new UIActionSheet(QString(), this, cancelText(), QString(), buttons);
    m_avatarSheet = sheet;
    sheet->showInView(UIApplication::sharedApplication()->keyWindow());
}

void SeniorSignUpViewController::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    const QString title = sheet->buttonTitleAtIndex(buttonIndex);
    if (sheet == m_avatarSheet) {
        if (title == kChangeAvatarTitle) {
            auto* change = new UIActionSheet(QString(), this, cancelText(), QString(), {kCameraTitle, kAlbumTitle});
            m_changeAvatarSheet = change;
            change->showInView(UIApplication::sharedApplication()->keyWindow());
        } else if (title == kBiggerAvatarTitle && m_sysAvatarImgID <= 0) {
            showBiggerAvatar();
        }
    } else if (sheet == m_changeAvatarSheet) {
        if (title == kCameraTitle)
            m_peopleAvatarMgr->onSetAvatorByCamera();
        else if (title == kAlbumTitle)
            m_peopleAvatarMgr->onSetAvatorByAlbum();
    }
}

void SeniorSignUpViewController::showBiggerAvatar()
{
    auto* panel = new YbQXVwShowAvatarPortrait(view()->bounds(), YbQXVwShowAvatarPortrait::kShowingAvatar, m_curUserID);
    const QPointF avatar = m_avatarView ? m_avatarView->frame().topLeft() : QPointF();
    panel->showFromPoint(QPointF(avatar.x(), avatar.y() + 124));
}

void SeniorSignUpViewController::showMaskViewForLoad()
{
    if (m_upAvatarActivityView)
        m_upAvatarActivityView->startAnimating();
}

void SeniorSignUpViewController::showMaskViewProgress(double)
{
    showMaskViewForLoad();
}

void SeniorSignUpViewController::hideMaskViewForLoad()
{
    if (m_upAvatarActivityView)
        m_upAvatarActivityView->stopAnimating();
}

void SeniorSignUpViewController::avatarRefreshAfterUpload(const UIImage& image)
{
    m_sysAvatarImgID = 0;
    if (m_avatarView)
        m_avatarView->setImage(image);
    if (const auto photoWall = PhotoWallInterfaceInstance::singleton()) {
        photoWall->removeAvatarSDImageCacheForUid(m_curUserID);
        photoWall->removePortraitSDImageCacheForUid(m_curUserID);
        photoWall->removePhotoWallSDImageCacheForUid(m_curUserID);
    }
    if (const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(
            InterfaceFactory::factory().personalHomeInterface()))
        home->notifyLoginUserAvatarChanged();
}
