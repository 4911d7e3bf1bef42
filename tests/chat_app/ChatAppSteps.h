#pragma once

// Steps the tests of the logged-in application's chat tab share. Main thread.
#include "ConversationList.h"
#include "UIKitTestSupport.h"

#include "group/GroupInterfaceInstance.h"
#include "im/service/IMService.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>
#include <chrono>

namespace chatapp {

// The seeded student who logs in on the login screen and a teacher of his, with a group of
// both (a plain group: IM group type 0), in devserver/seed/demo.json.
inline const QString kSeedStudentAccount = QStringLiteral("zhanglei1");
inline const QString kSeedStudentPassword = QStringLiteral("tv100001");
inline const QString kSeedTeacherAccount = QStringLiteral("T2002@1001");
inline const QString kSeedTeacherPassword = QStringLiteral("tv200002");
constexpr quint64 kSeedTeacher = 200002;
constexpr quint32 kSeedGroup = 500002;

inline bool waitForLink(im::IMService::Status status, std::chrono::milliseconds patience)
{
    return testsupport::waitUntil([status] { return im::IMService::instance()->status() == status; }, patience);
}

// The group module refreshes the joined lists once the link is online; answers the joined group
// as it stored it then, or none with the test failed. A group's chat, its row name and its
// messages need it stored.
inline GroupInfoPtr waitForJoinedGroup(quint32 gid, std::chrono::milliseconds patience)
{
    const auto groups = InterfaceFactory::factory().interfaceFor<GroupInterfaceInstance>(InterfaceFactory::kGroupInterface);
    EXPECT_NE(groups, nullptr);
    if (!groups)
        return nullptr;
    const bool refreshed = testsupport::waitUntil([&] { return groups->getLastUpdateTime() > 0; }, patience);
    EXPECT_TRUE(refreshed) << "the joined groups were refreshed";
    const GroupInfoPtr group = refreshed ? groups->getGroupInfoByStrGidOnMain(QString::number(gid)) : nullptr;
    EXPECT_NE(group, nullptr) << "group " << gid << " is stored";
    return group;
}

// Taps the conversation list's row ("kind:key:unread", as shelltest::conversationRows() shows
// it; the row is found by its kind and key, whatever its unread count has become) and answers
// the screen the tap pushed once it has slid in; none with the test failed.
template<typename Screen>
Screen* openConversation(const QString& row, std::chrono::milliseconds patience)
{
    RecentViewController* list = shelltest::conversationList();
    if (!list) {
        ADD_FAILURE() << "no conversation list";
        return nullptr;
    }
    // Rows move as messages arrive and the list may still be sliding back: the tap waits until
    // the row's cell is where a finger would find it.
    UITableView* table = list->tableView();
    UITableViewCell* cell = nullptr;
    const bool found = testsupport::waitUntil([&] {
        const QString conversation = row.section(u':', 0, -2) + u':';
        const QStringList rows = shelltest::conversationRows();
        const auto at = std::find_if(rows.begin(), rows.end(), [&](const QString& shown) { return shown.startsWith(conversation); });
        const qsizetype index = at == rows.end() ? -1 : at - rows.begin();
        cell = index < 0 ? nullptr
                         : table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(index), table->numberOfSections() - 1));
        return cell && uikittest::takesTouches(cell);
    }, patience);
    EXPECT_TRUE(found) << row.toStdString() << " among " << shelltest::conversationRows().join(u", ").toStdString();
    if (!found)
        return nullptr;
    uikittest::tapView(cell);
    UINavigationController* navigation = list->navigationController();
    Screen* screen = nullptr;
    const bool opened = testsupport::waitUntil([&] {
        screen = dynamic_cast<Screen*>(navigation->topViewController());
        return screen && !screen->isMovingToParentViewController();
    }, patience);
    EXPECT_TRUE(opened) << "the row opened its screen";
    return opened ? screen : nullptr;
}

// Taps the back button of the screen on top once it has slid in; answers whether the screen
// below it came back on top and the screen left has slid out (until then the stack takes no
// touches).
inline bool goBack(ZqBaseViewController* screen, std::chrono::milliseconds patience)
{
    UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
    const qsizetype depth = navigation ? navigation->viewControllers().size() : 0;
    if (depth < 2)
        return false;
    UIViewController* below = navigation->viewControllers().at(depth - 2);
    if (!testsupport::waitUntil([&] { return !screen->isMovingToParentViewController(); }, patience))
        return false;
    const QPointer<UIViewController> leaving(screen);
    uikittest::tapView(screen->navigationHeader()->leftButton());
    return testsupport::waitUntil([&] {
        return navigation->topViewController() == below && (!leaving || !leaving->parentViewController());
    }, patience);
}

// How many messages of `sender` the backend has let go of as `receiver` acknowledged them, by
// its log lines ("im: uid <receiver> acknowledged <n> messages of uid <sender>").
inline int acknowledgedTo(const testsupport::LogRecorder& log, quint64 receiver, quint64 sender)
{
    const QString by = QStringLiteral("im: uid %1 acknowledged ").arg(receiver);
    const QString of = QStringLiteral(" messages of uid %1").arg(sender);
    int removed = 0;
    for (const QString& line : log.messages()) {
        const qsizetype start = line.indexOf(by);
        const qsizetype end = line.indexOf(of);
        if (start >= 0 && end > start)
            removed += line.mid(start + by.size(), end - start - by.size()).toInt();
    }
    return removed;
}

// The alert shown with that title, once it is; none with the test failed.
inline UIAlertView* alertTitled(const QString& title, std::chrono::milliseconds patience)
{
    UIAlertView* found = nullptr;
    const bool shown = testsupport::waitUntil([&] {
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        const auto at = std::find_if(alerts.begin(), alerts.end(), [&](UIAlertView* alert) { return alert->title() == title; });
        found = at == alerts.end() ? nullptr : *at;
        return found != nullptr;
    }, patience);
    EXPECT_TRUE(shown) << "an alert titled " << title.toStdString();
    return found;
}

// Taps the alert's button of that title once the alert has come to rest and takes touches;
// answers whether the alert went.
inline bool tapAlertButton(UIAlertView* alert, const QString& title, std::chrono::milliseconds patience)
{
    const QPointer<UIAlertView> shown(alert);
    UIButton* button = nullptr;
    const bool ready = testsupport::waitUntil([&] {
        button = nullptr;
        for (UIButton* candidate : uikittest::subviewsOfType<UIButton>(alert))
            if (candidate->currentTitle() == title)
                button = candidate;
        return button && uikittest::takesTouches(button);
    }, patience);
    EXPECT_TRUE(ready) << "the alert's button " << title.toStdString() << " takes a tap";
    if (!ready)
        return false;
    uikittest::tapView(button);
    return testsupport::waitUntil([&] { return !shown || !uikittest::shownAlerts().contains(shown.data()); }, patience);
}

} // namespace chatapp
