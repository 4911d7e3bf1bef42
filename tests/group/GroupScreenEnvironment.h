#pragma once

// The group screens' fixture: the current user's encrypted databases, the virtual clock, a
// window whose navigation stack hosts the screen under test, chat and home-page screens titled
// after what opened them, and helpers to store groups and members.
#include "GroupStoreEnvironment.h"

#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"

#include "platform/VirtualClock.h"

#include "testsupport/FakeServices.h"

#include "uikit/NSIndexPath.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class GroupChatManageViewController;
class SettingCell;
class OrgListForSelectViewController;
class UINavigationController;
class UITableView;
class UITableViewCell;
class UIViewController;
class UIWindow;
namespace group_detail {
class AddrBookPickerScreen;
}

class GroupScreenEnvironment : public GroupStoreEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record of the category (2 a personal group, 3842 a discussion, 4 a department group,
    // 5 a class group), stored unless `store` is off.
    GroupInfoPtr addGroup(quint32 gid, quint32 category, const QString& name, quint64 creator = 0, bool club = false,
                          bool store = true);
    void addMember(quint32 gid, quint64 uid, quint32 grade, const QString& nick = {});

    // The current user's IM link online over the backend's IM server, with the handlers in the
    // launch's order; false when it did not come online.
    bool bringImOnline();

    // Pushes the screen above the host and lets it appear.
    void push(UIViewController* screen);
    UIViewController* topScreen() const;
    // Waits until every queued block has run, the clock moving with real time.
    void settle();
    bool waitFor(const std::function<bool()>& condition);
    void advance(std::chrono::milliseconds duration);
    static UITableViewCell* cellAt(UITableView* table, const NSIndexPath& path);
    // The settings screen's row of the tag, scrolled into view; null when the screen lists none.
    static SettingCell* settingsRow(GroupChatManageViewController* screen, int tag);

    // The organisation tab of a screen that picks people, shown once its tab takes touches, with
    // branches opened (the last closed one first) until the person's row shows; null (and the
    // test failed) without a picker.
    OrgListForSelectViewController* showOrganisationTo(group_detail::AddrBookPickerScreen* screen, quint64 uid);
    static int rowOfUid(OrgListForSelectViewController* picker, quint64 uid);
    // Taps the picker's row once it takes touches.
    void tapPickerRow(OrgListForSelectViewController* picker, int row);
    // The member-picking step: for each person in turn, the organisation tab shown to that
    // person's row and a tap on it (whether or not the person can be picked); answers the
    // picker, null (and the test failed) without one.
    OrgListForSelectViewController* tapInOrganisation(group_detail::AddrBookPickerScreen* screen,
                                                      const QList<quint64>& uids);
    static bool stripHolds(group_detail::AddrBookPickerScreen* screen, quint64 uid);

    testsupport::FakeServices services;
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;            // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

// The localised text of a key.
QString groupText(const char* key);
