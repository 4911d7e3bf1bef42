#pragma once

// What each screen of the door walk shows once it is in front, by the walk row's factory name:
// the header's title, exactly as shown, and one thing the stand-in backend holds for the walk's
// user 张磊 (100001). A screen's class alone lets a wrong door pass: a chat history that popped
// back to its chat is a message screen too, and 张磊's own givers' ranking is a ranking too.
// Main thread.
#include "WalkSteps.h"

#include <QString>

#include <functional>
#include <optional>
#include <map>
#include <string>

namespace doorwalk {

// Something the screen in front shows, with the words for a failure.
struct Shows {
    QString what;
    std::function<bool(UIViewController* front)> holds;
};

struct Contents {
    // The header's title, empty where the screen's header shows none; none where the check below
    // reads the title itself (the first person of a list whose order the backend may change).
    std::optional<QString> title;
    Shows shows;
};

// What the screen in front shows as it lies, nothing scrolled: the check runs again and again, and
// scrolling a long list through sight each time would hold the event loop for minutes on a busy
// machine.
// A label or button on the screen in front showing exactly the text.
Shows text(const QString& shown);
// A row of a table or collection on the screen in front showing exactly the text.
Shows row(const QString& shown);
// Both hold.
Shows allOf(Shows first, Shows second);
// The screen in front, or one it holds, is a T that passes the test.
template<typename T>
Shows onScreen(const QString& what, std::function<bool(T*)> test)
{
    return Shows{what, [test = std::move(test)](UIViewController* front) {
                     UIViewController* held = findHeld(front, [](UIViewController* c) { return dynamic_cast<T*>(c) != nullptr; });
                     return held && test(static_cast<T*>(held));
                 }};
}

// The contents of every row of the walk with a path, by the row's factory name.
const std::map<std::string, Contents>& doorContents();

// The name on the card of the schoolmate the stored directory lists first for the login user;
// empty while it lists nobody with a stored profile. The store lists them in the order their
// profiles were first stored, which the fetches after the login decide, so who comes first
// changes from run to run.
QString firstStoredSchoolmate();

// Whether the screen in front shows the contents now.
bool shows(UIViewController* front, const Contents& contents);

} // namespace doorwalk
