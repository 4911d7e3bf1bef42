#include "group/controller/detail/GroupScreens.h"

#include "im/IMInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "platform/Bundle.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIViewController.h"

namespace group_detail {

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

UIViewController* groupChatScreen(const QString& gid)
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    return im ? im->createGroupChatController(gid) : nullptr;
}

void pushScreen(UIViewController* from, UIViewController* screen)
{
    if (!screen)
        return;
    if (!from) {
        delete screen;
        return;
    }
    zq_pushViewController(from, screen, true);
}

void showOverlay(UIView* view, QPointer<HUDPanelView>& hud, const QString& text, double autoHideDelay)
{
    showOverlay(view, hud, text, false, autoHideDelay);
}

void showOverlay(UIView* view, QPointer<HUDPanelView>& hud, const QString& text, bool withIndicator,
                 double autoHideDelay)
{
    if (!view)
        return;
    if (!hud) {
        hud = new HUDPanelView(view);
        view->addSubview(hud);
    }
    view->bringSubviewToFront(hud);
    hud->setMode(withIndicator ? HUDPanelView::Mode::Indeterminate : HUDPanelView::Mode::Text);
    hud->setLabelText(text);
    hud->show(true);
    if (autoHideDelay > 0)
        hud->hide(true, autoHideDelay);
}

UIViewController* personHomeScreen(std::uint64_t uid, const QString& name)
{
    const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
        InterfaceFactory::kPersonalHomeInterface);
    return homes ? homes->createYbQXVwCtrlPeopleHome(uid, name) : nullptr;
}

UIViewController* personChatScreen(std::uint64_t uid, std::uint64_t unitId)
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    return im ? im->createChatController(uid, unitId) : nullptr;
}

} // namespace group_detail
