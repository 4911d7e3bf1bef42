#include "ui_framework/category/UIScreen_MethodExt.h"

#include "uikit/UIScreen.h"

bool isRetinaDisplay(const UIScreen* screen)
{
    static const bool retina = screen && screen->scale() == 2.0;
    return retina;
}
