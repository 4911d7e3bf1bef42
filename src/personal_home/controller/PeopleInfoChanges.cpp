#include "personal_home/controller/PeopleInfoChanges.h"

#include "personal_home/controller/EditInfoViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/net/PeopleInfoNetRequest.h"

#include "register/core/RegionDao.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/picker/ActionSheetPicker.h"
#include "ui_framework/picker/NativeActionSheetPicker.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <memory>

namespace {

QString savingText()
{
    return platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_hub_Msg_Saving"));
}

QString highSchoolNameOf(const QString& code)
{
    return RegionDao::shareRegionDao()->getHighSchoolNameWithCode(code);
}

void postSignatureChanged(const QString& signature)
{
    // The object is always a text, empty when the profile has none.
    platform::NotificationCenter::defaultCenter().post(PersonHomeViewController::kSignatureChangedNotification,
                                                       signature.isNull() ? QStringLiteral("") : signature);
}

void call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace

PeopleInfoChanges::Host PeopleInfoChanges::withLoadingOverlay(UIViewController* screen)
{
    Host host;
    host.screen = screen;
    host.showSaving = [](const QString& text) { ProgressHUDEx::instance().showMsg(text, true, 0); };
    host.hideSaving = [] { ProgressHUDEx::instance().hide(false); };
    return host;
}

PeopleInfoChanges::PeopleInfoChanges(Host host)
    : m_host(std::move(host))
    , m_screen(m_host.screen)
{
}

void PeopleInfoChanges::showSaving()
{
    if (m_host.showSaving)
        m_host.showSaving(savingText());
}

// MARK: home town

void PeopleInfoChanges::changeHomeTown(DetailUserInfoPtr profile)
{
    if (!m_screen)
        return;
    auto picker = std::make_shared<NativeActionSheetPicker>();
    // The picker outlives nothing of the host: its answer is dropped once the screen has gone.
    const QPointer<UIViewController> screen = m_screen;
    picker->setDoneBlock([this, screen, profile](const std::optional<QNSectionDataModel>& province,
                                                 const std::optional<QNSectionDataModel>& city) {
        if (screen)
            homeTownChosen(profile.get(), province, city);
    });
    ActionSheetPicker::showPickerWithTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleInfo_locateView_Title")),
                                           picker, true, m_screen->view());
}

void PeopleInfoChanges::homeTownChosen(const DetailUserInfo* profile, const std::optional<QNSectionDataModel>& province,
                                       const std::optional<QNSectionDataModel>& city)
{
    const QString provinceName = province ? province->nameSetion : QString();
    if (provinceName.isEmpty()) {
        NotifyHUD::presentHintNotify(kProvinceMissingText);
        return;
    }
    const QString cityName = city ? city->nameSetion : QStringLiteral("");
    if (profile && provinceName == profile->strProvince && cityName == profile->strCity)
        return;
    QVariantMap body;
    if (profile && profile->dwType == kStudentType) {
        body.insert(QStringLiteral("nativecode"), city ? city->code : province->code);
    } else {
        body.insert(QStringLiteral("province"), provinceName);
        body.insert(QStringLiteral("city"), cityName);
    }
    showSaving();
    changeStudentInfoWithData(body);
}

// MARK: high school

void PeopleInfoChanges::changeHighSchool(const QString& currentCode)
{
    if (!m_screen)
        return;
    const QPointer<UIViewController> screen = m_screen;
    auto* editor = EditInfoViewController::initWithEditTitle(
        platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleInfo_lb_Text_HightSchool")), highSchoolNameOf(currentCode),
        [this, screen, currentCode](const SchoolModel& school) {
            if (screen)
                highSchoolChosen(currentCode, school);
        });
    editor->setIsShowSaveHud(false);
    editor->setIsOpenSearching(true);
    zq_pushViewController(m_screen, editor, true);
}

void PeopleInfoChanges::highSchoolChosen(const QString& currentCode, const SchoolModel& school)
{
    if (school.name == highSchoolNameOf(currentCode))
        return;
    showSaving();
    changeStudentInfoWithData({{QStringLiteral("highschoolcode"), school.code}});
}

// MARK: signature

void PeopleInfoChanges::changeSignature(const QString& title, const QString& current, DetailUserInfoPtr fallback)
{
    if (!m_screen)
        return;
    const QPointer<UIViewController> screen = m_screen;
    auto* editor = EditInfoViewController::initWithEditTitle(
        title, current, EditInfoViewController::DidFinishBlock([this, screen, current, fallback](const QString& text) {
            if (screen)
                signatureChosen(current, text, fallback);
            return true;
        }));
    editor->setIsSingleLine(false);
    editor->setInputLimit(kSignatureLimit);
    editor->setIsShowSaveHud(false);
    // A change left unsaved comes back while the signature is still the one it changed.
    editor->setUnsentTextKey(
        QStringLiteral("signature/%1/%2").arg(CurUserInfo::instance().getCurUid()).arg(current));
    zq_pushViewController(m_screen, editor, true);
}

void PeopleInfoChanges::signatureChosen(const QString& current, const QString& text, const DetailUserInfoPtr& fallback)
{
    if (text == current)
        return;
    showSaving();
    const QPointer<UIViewController> screen = m_screen;
    PeopleInfoNetRequest::netReqModifyUserSignatureBySig(
        text,
        [screen, host = m_host, text, fallback](const QVariant&) {
            call(host.hideSaving);
            // Saved by the service: the stored profile and the system learn of it whoever asked.
            CurUserInfo& me = CurUserInfo::instance();
            const DetailUserInfoPtr stored = me.detailUserInfo() ? me.detailUserInfo() : fallback;
            auto changed = std::make_shared<DetailUserInfo>(stored ? *stored : DetailUserInfo());
            changed->strSignature = text;
            me.setDetailUserInfo(changed);
            if (const auto users = UserInterface::singleton())
                users->signChange(text);
            if (screen && host.signatureSaved)
                host.signatureSaved(changed);
            postSignatureChanged(text);
        },
        [host = m_host](const platform::Error& error) {
            call(host.hideSaving);
            NotifyHUD::presentErrorNotify(error.localizedDescription());
        });
}

// MARK: student information

void PeopleInfoChanges::changeStudentInfoWithData(const QVariantMap& body)
{
    const QPointer<UIViewController> screen = m_screen;
    PeopleInfoNetRequest::netReqModifyStudentInfoByDic(
        body,
        [screen, host = m_host](const QVariant&) {
            call(host.hideSaving);
            NotifyHUD::presentCorrectNotify(kChangedText);
            if (screen)
                call(host.studentInfoSaved);
            const DetailUserInfoPtr mine = CurUserInfo::instance().detailUserInfo();
            postSignatureChanged(mine ? mine->strSignature : QString());
        },
        [host = m_host](const platform::Error& error) {
            call(host.hideSaving);
            NotifyHUD::presentErrorNotify(error.localizedDescription());
        });
}
