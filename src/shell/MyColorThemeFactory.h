#pragma once

#include "shell/ColorThemeFactory.h"

// The application's colour theme: the default theme with the university's selection and link
// colours. The application registers it first thing at start-up (registerTheme()).
class MyColorThemeFactory : public ColorThemeFactory {
public:
    static void registerTheme();

    QColor tableCellSelectColor() const override;
    QColor flowerManagerHypertextColor() const override;
};
