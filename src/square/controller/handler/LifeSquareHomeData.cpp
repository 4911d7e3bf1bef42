#include "square/controller/handler/LifeSquareHomeData.h"

#include "ui_framework/category/UIViewController_Navigation.h"

namespace life_square_home {

qint64 sectionOfList(const SquareInfo& info, HomeList list)
{
    const bool filled[] = {!info.banners.isEmpty(), !info.posts.isEmpty(), !info.communities.isEmpty(),
                           !info.teams.isEmpty()};
    qint64 section = 0;
    for (int before = 0; before < int(list); ++before)
        section += filled[before] ? 1 : 0;
    return section;
}

void pushScreen(UIViewController* from, UIViewController* screen)
{
    if (!screen)
        return;
    if (!from) {
        delete screen; // the home page has gone: nothing to show it from
        return;
    }
    zq_pushViewController(from, screen, true);
}

} // namespace life_square_home
