#pragma once

#include <functional>

class UIControl;
class UIView;
class UIViewController;

namespace detail {

// Keeps a person's way back from a screen (its back control tapped or pressed by the back key,
// the navigation bar's back button, the edge swipe) from dropping what they typed in it without
// their word. Main thread only.
//
// An input's starting text is what it held when the person first began editing it (the screen's
// own filling-in before that, a form loaded from the server, is not typing); an input the person
// never edited holds nothing typed. Search bars' queries are not composed text, and a screen
// that takes care of its text itself (`UIViewController::keepsTypedTextOnLeaving`) covers the
// inputs in its view, children's included.

// Notes the input's starting text the first time the person begins editing it.
void noteEditingBegan(UIView* input);

// Whether leaving `screen` would drop text the person typed in an input of its view tree.
bool holdsTypedText(UIViewController* screen);

// The person's way back from `screen`: runs `leave` at once when nothing typed would be lost;
// else asks whether to drop the text and runs `leave` only on that answer (while `screen` is
// still alive), the text staying on 取消. While the question is up a second request asks
// nothing and does nothing.
void leaveKeepingTypedText(UIViewController* screen, std::function<void()> leave);

// The outermost screen on the control's responder chain that names it as its back control, or
// none: the screen a tap on the control leaves.
UIViewController* screenLeftBy(UIControl* control);

} // namespace detail
