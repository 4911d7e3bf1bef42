// The sign-up form's row editors: home town, high school, declaration and avatar. Each changes
// the login user's own profile; the form then reads the profile again.
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/net/PeopleInfoNetRequest.h"
#include "personal_home/view/YbQXVwShowAvatarPortrait.h"

#include "photowall/core/PhotoWallInterfaceInstance.h"

#include "register/core/RegionDao.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/picker/ActionSheetPicker.h"
#include "ui_framework/picker/NativeActionSheetPicker.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIApplication.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

namespace {

constexpr qsizetype kDeclarationLimit = 128;

QString savingText()
{
    return platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_hub_Msg_Saving"));
}

QString cancelText()
{
    return platform::localizedString(QStringLiteral("Common_msg_Cancel"));
}

void postSignatureChanged(const QString& declaration)
{
    // The object is always a text, empty when the profile has none.
    platform::NotificationCenter::defaultCenter().post(PersonHomeViewController::kSignatureChangedNotification,
                                                       declaration.isNull() ? QStringLiteral("") : declaration);
}

} // namespace

// MARK: home town

void SeniorSignUpViewController::changeHomeTown()
{
    auto picker = std::make_shared<NativeActionSheetPicker>();
    const QPointer<SeniorSignUpViewController> self(this);
    picker->setDoneBlock([self](const std::optional<QNSectionDataModel>& province, const std::optional<QNSectionDataModel>& city) {
        if (self)
            self->homeTownChosen(province, city);
    });
    ActionSheetPicker::showPickerWithTitle(
        platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleInfo_locateView_Title")), picker, true, view());
}

void SeniorSignUpViewController::homeTownChosen(const std::optional<QNSectionDataModel>& province,
                                                const std::optional<QNSectionDataModel>& city)
{
    const QString provinceName = province ? province->nameSetion : QString();
    if (provinceName.isEmpty()) {
        NotifyHUD::presentHintNotify(QStringLiteral("省份必须填写"));
        return;
    }
    const QString cityName = city ? city->nameSetion : QStringLiteral("");
    if (m_curUserDetailInfo && provinceName == m_curUserDetailInfo->strProvince && cityName == m_curUserDetailInfo->strCity)
        return;
    QVariantMap body;
    if (m_curUserDetailInfo && m_curUserDetailInfo->dwType == kStudentType) {
        body.insert(QStringLiteral("nativecode"), city ? city->code : province->code);
    } else {
        body.insert(QStringLiteral("province"), provinceName);
        body.insert(QStringLiteral("city"), cityName);
    }
    showMaskView(savingText());
    changeStudentInfoWithData(body);
}

// MARK: high school

void SeniorSignUpViewController::changeHighSchool()
{
    const QString current = RegionDao::shareRegionDao()->getHighSchoolNameWithCode(
        m_studentInfoDic.value(QStringLiteral("highschoolcode")));
    const QPointer<SeniorSignUpViewController> self(this);
    auto* editor = EditInfoViewController::initWithEditTitle(QStringLiteral("高中"), current,
                                                             [self](const SchoolModel& school) {
                                                                 if (self)
                                                                     self->highSchoolChosen(school);
                                                             });
    editor->setIsShowSaveHud(false);
    editor->setIsOpenSearching(true);
    zq_pushViewController(this, editor, true);
}

void SeniorSignUpViewController::highSchoolChosen(const SchoolModel& school)
{
    const QString current = RegionDao::shareRegionDao()->getHighSchoolNameWithCode(
        m_studentInfoDic.value(QStringLiteral("highschoolcode")));
    if (school.name == current)
        return;
    showMaskView(savingText());
    changeStudentInfoWithData({{QStringLiteral("highschoolcode"), school.code}});
}

// MARK: declaration

void SeniorSignUpViewController::changeSignature()
{
    const QPointer<SeniorSignUpViewController> self(this);
    auto* editor = EditInfoViewController::initWithEditTitle(QStringLiteral("宣言"), declaration(),
                                                             EditInfoViewController::DidFinishBlock([self](const QString& text) {
                                                                 if (self)
                                                                     self->signatureChosen(text);
                                                                 return true;
                                                             }));
    editor->setIsSingleLine(false);
    editor->setInputLimit(kDeclarationLimit);
    editor->setIsShowSaveHud(false);
    zq_pushViewController(this, editor, true);
}

void SeniorSignUpViewController::signatureChosen(const QString& text)
{
    if (text == declaration())
        return;
    showMaskView(savingText());
    const QPointer<SeniorSignUpViewController> self(this);
    PeopleInfoNetRequest::netReqModifyUserSignatureBySig(
        text,
        [self, text](const QVariant&) {
            if (!self)
                return;
            self->hideMaskView();
            CurUserInfo& me = CurUserInfo::instance();
            auto changed = std::make_shared<DetailUserInfo>(
                me.detailUserInfo() ? *me.detailUserInfo()
                                    : (self->m_curUserDetailInfo ? *self->m_curUserDetailInfo : DetailUserInfo()));
            changed->strSignature = text;
            me.setDetailUserInfo(changed);
            if (const auto users = UserInterface::singleton())
                users->signChange(text);
            self->updateUserSignUpInfoAfterGetDetailInfo(changed);
            postSignatureChanged(text);
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            self->hideMaskView();
            NotifyHUD::presentErrorNotify(error.localizedDescription());
        });
}

// MARK: student information

void SeniorSignUpViewController::changeStudentInfoWithData(const QVariantMap& body)
{
    const QPointer<SeniorSignUpViewController> self(this);
    PeopleInfoNetRequest::netReqModifyStudentInfoByDic(
        body,
        [self](const QVariant&) {
            if (!self)
                return;
            self->hideMaskView();
            NotifyHUD::presentCorrectNotify(QStringLiteral("修改成功"));
            self->reloadFromCurrentUser();
            postSignatureChanged(self->declaration());
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            self->hideMaskView();
            NotifyHUD::presentErrorNotify(error.localizedDescription());
        });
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
