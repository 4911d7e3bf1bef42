#pragma once

#include "platform/NotificationCenter.h"
#include "platform/ObservableProperty.h"

class QWidget;

namespace platform {

// The number on the application's icon: the unread count the platform shows outside the app.
// Any thread may set it; observers are called on the setting thread. In tests the plain class
// serves as its own fake.
class IconBadge {
public:
    virtual ~IconBadge() = default;

    int badgeNumber() const { return m_number.value(); }
    void setBadgeNumber(int number) { m_number.setValue(number); }
    ObservableProperty<int>& number() { return m_number; }

private:
    ObservableProperty<int> m_number{0};
};

// The desktop's icon badge: the window's title shows the number after it, "Tovane (3)", and
// only its own title for 0 or less. Lasts as long as the token; the window may go first.
// Call on the main thread; changes from other threads reach the title through the main queue.
[[nodiscard]] ObserverToken showBadgeInWindowTitle(IconBadge& badge, QWidget* window);

} // namespace platform
