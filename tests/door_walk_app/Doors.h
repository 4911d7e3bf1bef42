#pragma once

// The door walk's table: for each screen the modules make, the taps from the main tabs that
// reach it, or why none can. Other walks from the tabs start from its rows. Main thread.
#include "WalkSteps.h"

#include <QString>

#include <vector>

namespace door_walk_test {

using namespace Qt::StringLiterals;
using doorwalk::ScreenFinder;
using doorwalk::Step;

// Who walks a row: 张磊 unless the row says otherwise. Each other user walks in a login and a
// process of his own.
struct Walker {
    QString login;
    QString password;
};
inline const Walker kZhangLeiWalks{u"zhanglei1"_s, u"tv100001"_s};
// 王刚 has filed no friend.
inline const Walker kWangGangWalks{u"wanggang2"_s, u"tv100002"_s};
// 林小雨, a junior of this year's intake.
inline const Walker kJuniorWalks{u"2025110101@1001"_s, u"tv100031"_s};
// A teacher: the ranking list's filter shows him the unit chooser it hides from 张磊's kind of user.
inline const Walker kTeacherWalks{u"T2001@1001"_s, u"tv200001"_s};

// A row of the table: the factory (as the build lists it from the modules' headers, see
// ScreenFactories.h), the screen it makes and the taps that reach it from its tab, or the reason
// no tap can. A screen its opener makes itself, with no factory, has a row of its own too, named
// for what it is.
struct Door {
    const char* factory;
    const char* screenName;
    ScreenFinder screen;
    int tab = -1;
    std::vector<Step> path;
    const char* noDoor = nullptr; // why no tap from the tabs reaches the screen here
    // What the screen asks as its back button is tapped (an editor's leave question).
    std::vector<Step> leave = {};
    // The screen shows no back button: a finger swipes from the left edge instead.
    bool swipeBack = false;
    // The reason is that the screen shows only before the main tabs: the walk checks that it
    // never comes in front after them.
    bool onlyBeforeTheTabs = false;
    // The screen is made by its opener, not by a factory: `factory` only names the row.
    bool withoutFactory = false;
    const Walker* walker = &kZhangLeiWalks;
};

// Every row, in the walk's order.
std::vector<Door> doors();

// Steps of the rows that other walks take too.
// A page of the chat tab's switch: 0 the conversations, 1 the address book.
Step chatPage(int page);
// A friend group's header in the address book's friend list, held for its menu.
Step holdFriendGroupHeader();
// The address book's list of public accounts, from the chat tab.
std::vector<Step> publicAccountList();

// A path and the steps that go on from its screen.
template<typename... More>
std::vector<Step> then(std::vector<Step> path, More... more)
{
    (path.push_back(std::move(more)), ...);
    return path;
}

} // namespace door_walk_test
