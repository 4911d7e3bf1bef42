#pragma once

#include <functional>

class UIViewController;

// What the chat tab's container takes from modules that sit above the chat module: the address
// book page, the photo wall and the add-friend hub, and whether a junior request waits unread.
// Those modules install their makers at start-up; until then the address book page is an empty
// screen, the two buttons open nothing and no request waits.
struct MessageContainerNeighbours {
    // A new address book main screen; none: an empty page.
    std::function<UIViewController*()> makeAddrBookPage;
    // The photo wall of a style (0 a waterfall) and a data type (1 the schoolmates); none: nothing opens.
    std::function<UIViewController*(int styleType, int dataType)> makePhotoWall;
    // A new add-friend hub; none: nothing opens.
    std::function<UIViewController*()> makeAddFriend;
    // Whether an unread junior or senior request exists; runs on a global queue.
    std::function<bool()> haveLastUnReadJuniorInfo;

    static const MessageContainerNeighbours& installed();
    static void install(MessageContainerNeighbours neighbours);
};
