#include "personal_home/controller/PersonHomeSelfEditing.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"
#include "personal_home/net/PeopleInfoNetRequest.h"

#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

PersonHomeSelfEditing::PersonHomeSelfEditing(PersonHomeViewController& page)
    : m_page(page)
{
    page.avatarView()->setUserInteractionEnabled(true);
    page.avatarView()->addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer*) { openAvatarSetting(); }));
    page.signatureLabel()->setUserInteractionEnabled(true);
    page.signatureLabel()->addGestureRecognizer(
        new UITapGestureRecognizer([this](UIGestureRecognizer*) { openSignatureEditor(); }));
    m_observers.addObserverExt(PersonalHomeInterfaceInstance::kLoginUserAvatarUpdatedNotification,
                               [this](const platform::Notification&) { setAvatarWithUid(m_page.avatarView(), m_page.uid()); });
}

void PersonHomeSelfEditing::openAvatarSetting()
{
    zq_pushViewController(&m_page, new YbQXVwPeopleSetAvatarBaseController, true);
}

void PersonHomeSelfEditing::openSignatureEditor()
{
    const QPointer<PersonHomeViewController> page(&m_page);
    const QString shown = m_page.signatureLabel()->text();
    auto* editor = EditInfoViewController::initWithEditTitle(
        platform::localizedString(QStringLiteral("PersonHomeViewController_lb_Signature")), shown,
        EditInfoViewController::DidFinishBlock([page, shown](const QString& text) {
            if (page && text != shown)
                page->selfEditing()->saveSignature(text);
            return true;
        }));
    editor->setIsSingleLine(false);
    editor->setInputLimit(kSignatureLimit);
    editor->setIsShowSaveHud(false);
    zq_pushViewController(&m_page, editor, true);
}

void PersonHomeSelfEditing::saveSignature(const QString& text)
{
    ProgressHUDEx::instance().showMsg(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_hub_Msg_Saving")), true, 0);
    PeopleInfoNetRequest::netReqModifyUserSignatureBySig(
        text,
        [text](const QVariant&) {
            ProgressHUDEx::instance().hide(false);
            CurUserInfo& me = CurUserInfo::instance();
            auto changed = std::make_shared<DetailUserInfo>(me.detailUserInfo() ? *me.detailUserInfo() : DetailUserInfo());
            changed->strSignature = text;
            me.setDetailUserInfo(changed);
            if (const auto users = UserInterface::singleton())
                users->signChange(text);
            // Every page of the login user, this one too, shows it from the notice.
            platform::NotificationCenter::defaultCenter().post(PersonHomeViewController::kSignatureChangedNotification, text);
        },
        [](const platform::Error& error) {
            ProgressHUDEx::instance().hide(false);
            NotifyHUD::presentErrorNotify(error.localizedDescription());
        });
}
