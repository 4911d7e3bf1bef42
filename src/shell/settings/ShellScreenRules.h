#pragma once

#include "ui_framework/category/UIView_FrameUtil.h"

#include <QColor>
#include <QString>

class UIView;
class ZqCommonNavigationHeader;

// What the settings, general settings, about and version-history screens share.
namespace shell_screen_rules {

// Upright portrait always; every orientation while the remembered account allows turning.
bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation);

// The build number as the screens show it: every "4" written "A" ("1.4.14" -> "1.A.1A").
QString displayBuildNumber(const QString& build);

// The background behind the settings screens' tables and pages.
inline QColor screenBackgroundColor()
{
    return QColor(241, 239, 239);
}

// A plain root view of the screen's size that stretches with its parent.
UIView* makeStretchingRootView();

// The header's title and the default back button.
void setupTitleWithBackButton(ZqCommonNavigationHeader* header, const QString& title);

} // namespace shell_screen_rules
