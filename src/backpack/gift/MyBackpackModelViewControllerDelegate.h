#pragma once

// Closes the item-use panel over the backpack: code 0 when the user closed it, 1 when an item
// was used on the server (the backpack list then reloads from its first page).
class MyBackpackModelViewControllerDelegate {
public:
    virtual ~MyBackpackModelViewControllerDelegate() = default;
    virtual void onCloseMyBackpackModelViewController(int /*code*/) {}
};
