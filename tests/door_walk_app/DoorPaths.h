#pragma once

// The first steps that many doors share, from the tabs' root screens: the own page, the
// settings, the application centre and its tiles, the square's pages and strips, another
// person's microblog. Main thread.
#include "WalkSteps.h"

namespace doorwalk {

// The own home page as the me tab's header opens it.
Step ownPage();
// The me tab's settings button.
Step settings();
// The me tab's application centre entry.
Step appCentre();
// The application centre's tile of that name.
Step appTile(const QString& name);
// The step, marked as one that changes what the screen in front shows without a new screen.
Step stay(Step step);
// A page of the square tab's switch: 0 the square, 1 the subscriptions.
Step squarePage(int page);
// The more button of the square's strip of that title.
Step moreOf(const QString& title);
// The plaza's first microblog of someone other than the walker, scrolled into sight.
Step anothersMicroblog();

} // namespace doorwalk
