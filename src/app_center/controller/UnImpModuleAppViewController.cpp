#include "app_center/controller/UnImpModuleAppViewController.h"

#include "platform/Bundle.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void UnImpModuleAppViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    auto* label = new UILabel(QRectF(160 - 150, 220 - 20, 300, 40));
    label->setText(platform::localizedString(QStringLiteral("UnImpModuleAppViewController_lb_Text_Wait")));
    label->setFont(UIFont::boldSystemFontOfSize(16));
    label->setTextColor(Qt::black);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    view()->addSubview(label);
}
