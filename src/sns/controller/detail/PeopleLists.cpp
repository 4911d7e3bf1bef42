#include "sns/controller/detail/PeopleLists.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"

namespace sns_detail {

void pushPeopleHome(UIViewController* from, std::uint64_t uid, const QString& name)
{
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!from || !home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(uid, name))
        zq_pushViewController(from, page, true);
}

} // namespace sns_detail
