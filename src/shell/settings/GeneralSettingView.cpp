#include "shell/settings/GeneralSettingView.h"

#include "shell/settings/ShellScreenRules.h"

void GeneralSettingView::viewInitializeWithTitle()
{
    setBackgroundColor(shell_screen_rules::screenBackgroundColor());
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
}
