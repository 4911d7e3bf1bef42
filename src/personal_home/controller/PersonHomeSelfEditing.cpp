#include "personal_home/controller/PersonHomeSelfEditing.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/PeopleInfoViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Bundle.h"

namespace {

void tapOpens(UIView* view, std::function<void()> open)
{
    view->setUserInteractionEnabled(true);
    view->addGestureRecognizer(new UITapGestureRecognizer([open = std::move(open)](UIGestureRecognizer*) { open(); }));
}

} // namespace

PersonHomeSelfEditing::PersonHomeSelfEditing(PersonHomeViewController& page)
    : m_page(page)
    // The page shows a saved signature from the notice, as every page of the login user does.
    , m_changes(PeopleInfoChanges::withLoadingOverlay(&page))
{
    tapOpens(page.avatarView(), [this] { openAvatarSetting(); });
    tapOpens(page.nameLabel(), [this] { openPeopleInfo(); });
    tapOpens(page.signatureLabel(), [this] { openSignatureEditor(); });
    m_observers.addObserverExt(PersonalHomeInterfaceInstance::kLoginUserAvatarUpdatedNotification,
                               [this](const platform::Notification&) { setAvatarWithUid(m_page.avatarView(), m_page.uid()); });
}

void PersonHomeSelfEditing::openAvatarSetting()
{
    zq_pushViewController(&m_page, new YbQXVwPeopleSetAvatarBaseController, true);
}

void PersonHomeSelfEditing::openPeopleInfo()
{
    zq_pushViewController(&m_page, ZqBaseViewController::create<PeopleInfoViewController>(), true);
}

void PersonHomeSelfEditing::openSignatureEditor()
{
    m_changes.changeSignature(platform::localizedString(QStringLiteral("PersonHomeViewController_lb_Signature")),
                              m_page.signature());
}
