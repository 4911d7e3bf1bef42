#pragma once

#include "ui_framework/controller/ZqBaseControllerDecorator.h"

// The home page's decorator: what the page does on behalf of other modules, so far the tap on
// its empty flower-message view. Main thread.
class PersonHomeDecorator : public ZqBaseControllerDecorator {
public:
    static constexpr int kFlowerMessageTab = 2;

    using ZqBaseControllerDecorator::ZqBaseControllerDecorator;

    // Pushes the backpack's flower management screen on its message tab; nothing while the
    // backpack makes none.
    void gotoFlowerMessageSetViewController();
};
