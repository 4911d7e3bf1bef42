#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The image service module's registry object: it drops the shared image client at logout, so the
// next user's uploads start from a client made afresh from the configuration.
class ImageSaveInterface : public BaseInterface {
public:
    static void registerInterface(InterfaceFactory& registry);
    // Also makes the image client the screen framework's image URL service.
    static void registerImageURLService();

    void handleNotifyDidLogout() override;
};
