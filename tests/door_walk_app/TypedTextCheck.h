#pragma once

// The typed-text table of the door walk: on every screen a door opens, a finger types into each
// text input it shows and Escape is pressed; the text must survive, by a question answered 取消,
// by the screen staying in front with it, or by its coming back when the same door opens the
// screen again. A new editor enters the table by having a door. Main thread.
#include <QString>

#include <functional>
#include <optional>
#include <string>

class UIViewController;

namespace doorwalk {

// How a screen kept what was typed in it over Escape.
enum class TextKeeping {
    Asks,               // the question of the way back, answered 取消
    OwnQuestion,        // a question of the screen's own (a sheet or alert), answered by its cancel
    Stays,              // the screen stayed in front with its text (Escape closed a panel over it)
    KeptForNextOpening, // the screen left, and its door opened it again with the text
    Lost,               // the screen left without a word and came back without the text (a failure)
};
QString describe(TextKeeping keeping);

struct TypedTextWalk {
    // The screen in front.
    std::function<UIViewController*()> front;
    // Walks back to the door's tab and in again by the same door; answers whether the door's
    // screen is in front again.
    std::function<bool()> reopen;
};

struct TypedTextRow {
    TextKeeping keeping;
    // The person's 放弃 took the screen away (the walk goes back from the screen below it).
    bool left = false;
};

// Types into every input the screen in front shows (text fields and views, shown, enabled or
// editable, taking a finger; search bars aside), presses Escape and tells how the text was kept,
// failing the test where it is lost; none where the screen takes no typing. Where the way back
// asked, it is taken again and answered 放弃, which must leave without a second question. The
// screen in front, unless 放弃 took it, then holds again what it held before, so the walk goes
// back as it always does.
std::optional<TypedTextRow> checkTypedTextKept(const std::string& door, const TypedTextWalk& walk);

} // namespace doorwalk
