#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class GroupInfo;
class UISearchBar;
class UIViewController;

// The search over the conversation list, owned by the list: its bar goes into the list's table
// header. Main thread.
class RecentSearchHeader {
public:
    virtual ~RecentSearchHeader() = default;
    // Owned by the view it is put in.
    virtual UISearchBar* searchBar() const = 0;
};

// What the chat screens take from the address book, which sits above the chat module: the
// search header of the conversation list, the address book opened on a page, and the picker of
// a forwarded message's receiver. The address book installs its makers at start-up; until then
// the list has no search header and the tabs and the forward item open nothing. Main thread.
struct AddressBookMakers {
    using UserChosen = std::function<void(quint64 uid)>;
    using GroupChosen = std::function<void(const std::shared_ptr<GroupInfo>& group)>;

    // The search for the list screen; none: the list has no header.
    std::function<std::unique_ptr<RecentSearchHeader>(UIViewController* list)> makeSearchHeader;
    // The address book opened on a page (0 friends, 1 organisation, 2 groups, 3 accounts).
    std::function<UIViewController*(qint64 selectType)> makeAddrBook;
    // The picker of one receiver, reporting a chosen person or group through the two blocks.
    std::function<UIViewController*(UserChosen userChosen, GroupChosen groupChosen)> makeTransmitPicker;

    static const AddressBookMakers& installed();
    static void install(AddressBookMakers makers);
};
