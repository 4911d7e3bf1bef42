#pragma once

class UIAlertView;
class UIAlertViewDelegate;
class UIViewController;

// The prize draw offered after a level-up, shared by the points screens: an alert "抽奖" whose
// "抽奖" pushes the lottery's draw screen and whose "以后再抽" only closes it. Main thread.
namespace hq_draw_offer {

// Shows the offer with its answer going to `delegate`; the alert belongs to its window.
UIAlertView* show(UIAlertViewDelegate* delegate);
// The delegate's answer: "抽奖" (index 1) pushes a new draw screen from `from`, when the
// lottery makes one.
void answer(UIViewController* from, int buttonIndex);

} // namespace hq_draw_offer
