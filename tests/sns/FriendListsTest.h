#pragma once

// The friend lists' fixture: the sub-group screens' databases, scripted friends interface,
// clock and window, plus the friends module's row makers, a user service answering from a
// table, titled chat and home screens, and a host screen on the navigation stack into which a
// list is embedded as the address book embeds it.
#include "SubgroupScreensTest.h"

#include "../org/OrgRowsTestSupport.h"

#include "sns/core/FriendGroupInfo.h"

#include <QString>

class FriendListsTest : public SubgroupScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static FriendGroupInfoPtr group(quint64 id, const QString& name, const QList<quint64>& members);
    // Replaces the stored friend groups.
    static void storeGroups(const QList<FriendGroupInfoPtr>& groups);
    // Embeds the list into the host screen, below a bar of 64 points, and settles its loading.
    void embed(UIViewController* list);
    // A refresh starts from the pull-to-refresh control's timer while the clock moves: the first
    // settling lets it start, the second waits for its request and the store read after it.
    void settleRefresh();
    // The title of the screen on top of the navigation stack.
    QString topTitle() const;

    std::shared_ptr<orgrows::TableUsers> users = std::make_shared<orgrows::TableUsers>();
    UIViewController* host = nullptr; // owned by the navigation stack
};
