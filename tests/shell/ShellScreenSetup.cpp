#include "ShellScreenSetup.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/TovaneNavigationHeader.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

void useShellScreenSetup()
{
    const QString resources = QStringLiteral(TOVANE_RESOURCES_DIR);
    platform::Bundle::setMainResourcePath(resources);
    // The pictures drawn from artwork sit in images/.
    UIImage::setSearchPaths({resources, resources + QStringLiteral("/images")});
    initialUIScreenParam();
    setNavigationHeaderFactory(&setupNavigationHeader);
}
