#pragma once

class UIAlertView;
class UIAlertViewDelegate;
class UIViewController;

// The prize draw offered after a level-up, as every points screen offers it. Main thread.
namespace draw_offer {

// Shows the offer ("抽奖" / "以后再抽") with the delegate; the alert belongs to its window.
UIAlertView* show(UIAlertViewDelegate* delegate);
// The answer at `buttonIndex`: "抽奖" (1) pushes the lottery's draw screen over `from`, when
// the lottery makes one; "以后再抽" only closed the alert.
void answer(UIViewController* from, int buttonIndex);

} // namespace draw_offer
