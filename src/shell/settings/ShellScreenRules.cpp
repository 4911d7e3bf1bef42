#include "shell/settings/ShellScreenRules.h"

#include "user/core/CurUserInfo.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIView.h"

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

UIView* makeStretchingRootView()
{
    auto* root = new UIView(gScreenFrame);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    return root;
}

void setupTitleWithBackButton(ZqCommonNavigationHeader* header, const QString& title)
{
    header->setupTitle(title);
    header->setupLeftButtonWithDefaultImage();
}

} // namespace shell_screen_rules
