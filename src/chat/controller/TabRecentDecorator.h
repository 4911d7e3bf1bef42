#pragma once

#include "chat/controller/RecentDecorator.h"

#include <QStringList>

#include <functional>

class UIButton;
class UIView;

// A strip of four tabs under the navigation header of a conversation list, each opening the
// address book on one page: the followed users, the school's organisation, the groups and the
// public-service accounts. The list's table moves below the strip. No chain made by the chat
// screen factory holds it. Main thread.
class TabRecentDecorator : public RecentDecorator {
public:
    static constexpr qreal kStripHeight = 44;

    using RecentDecorator::RecentDecorator;

    // Passes the event on, then puts the strip over the list and the table below it.
    void viewDidLoad() override;

    // Fills `view` with one button per title, side by side in equal widths, tagged with their
    // index; a tap runs `action` with the button. Nothing without a view or titles.
    static void createCollectView(UIView* view, const QStringList& titles, const std::function<void(UIButton*)>& action);
    // Pushes the address book opened on the page of the button's tag.
    void onAddrBook(UIButton* button);
};
