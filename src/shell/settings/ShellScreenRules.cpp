#include "shell/settings/ShellScreenRules.h"

#include "user/core/CurUserInfo.h"

namespace shell_screen_rules {

bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientationPortrait || CurUserInfo::instance().bAutoRotate();
}

QString displayBuildNumber(const QString& build)
{
    QString shown = build;
    return shown.replace(QLatin1Char('4'), QLatin1Char('A'));
}

} // namespace shell_screen_rules
