#pragma once

#include <QtGlobal>

// The container of the hot posts page and the hot teams page. The hot post list asks it, as
// its parent screen, to show another page; without such a container nothing switches.
class HotPostAndTeamPages {
public:
    static constexpr qint64 kHotPostsPage = 0;
    static constexpr qint64 kHotTeamsPage = 1;

    virtual ~HotPostAndTeamPages() = default;
    virtual void changeIndex(qint64 index) = 0;
};
