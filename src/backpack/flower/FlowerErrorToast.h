#pragma once

#include "ui_framework/hud/NotifyHUD.h"

#include <QString>

namespace backpack_flower {

// A request's error text as an error toast; an empty text (a 401, which the request layer
// announces, or a cancellation) shows none. Main thread.
inline void presentErrorText(const QString& error)
{
    if (!error.isEmpty())
        NotifyHUD::presentErrorNotify(error);
}

} // namespace backpack_flower
