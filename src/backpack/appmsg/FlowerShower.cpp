#include "backpack/appmsg/FlowerShower.h"

#include "app_center/msgcell/AppMsgScreen.h"

#include "uikit/UIViewController.h"

void FlowerShower::fallFlower(AppMsgScreen* screen)
{
    if (!m_imagesFalling) {
        UIViewController* controller = screen ? screen->viewController() : nullptr;
        if (!controller)
            return;
        m_imagesFalling = std::make_unique<ImagesFalling>();
        m_imagesFalling->setSuperView(controller->view());
        m_imagesFalling->setImageNames({QStringLiteral("falling_flower1.png"), QStringLiteral("falling_flower2.png"),
                                        QStringLiteral("falling_flower3.png")});
    }
    m_imagesFalling->startFalling();
}
