#pragma once

namespace backpack {

// Installs the home page's flower-message view (FlowerMessageArea): a FlowerMessageView of the
// home-page look whose tap on an empty view goes to the page.
void installHomeFlowerMessage();

} // namespace backpack
