#pragma once

// Installs the friends module's screen makers for the modules below it (the recommendation
// screen, the rows of found friends, the home page's relation lists); called once at start-up.
namespace sns {

void installSnsScreens();

} // namespace sns
