#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {
class UserDefaults;
}

// The main screen's tab rules that do not need the tab bar itself: which tab an account starts
// on, and the analytics event of a tab change.
class MainTabRules {
public:
    enum TabIndex : std::uint64_t { News = 0, FriendCircle = 1, Square = 2, Chat = 3, Me = 4 };

    // The user default that marks an account (user id and unit) as having seen the main screen.
    static QString firstEnterKey(std::uint64_t uid, std::uint32_t unitId);

    // The tab to select when the account reaches the main screen: news the first time (which
    // is then recorded), the square every later time.
    static TabIndex firstSelectedTab(std::uint64_t uid, std::uint32_t unitId, platform::UserDefaults& defaults);
    // The same for the current user.
    static TabIndex firstSelectedTabForCurrentUser();

    // The analytics event of a user's tab change from the recorded index; nothing when the
    // index did not change. The names follow the index, not the tab's content.
    static std::optional<QString> tabChangeEvent(std::uint64_t recordedIndex, std::uint64_t newIndex);
};
