#include "login/LoginKivInterfaceInstance.h"

#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

bool LoginKivInterfaceInstance::openFrontViewController(UIWindow& window)
{
    const bool firstStart = firstTimeBoot();
    markAsAlreadyBootOneTime();

    // The front screen until the school login screen exists: the app's name on its background.
    auto* front = new UIView(window.bounds());
    front->setBackgroundColor(QColor(236, 236, 236));
    auto* title = new UILabel(QRectF(0, 200, window.bounds().width(), 40));
    title->setText(QStringLiteral("Tovane"));
    title->setTextAlignment(NSTextAlignment::Center);
    front->addSubview(title);
    window.addSubview(front);
    return firstStart;
}
