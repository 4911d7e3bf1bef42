#pragma once

#include "shell/core/InterfaceFactory.h"

#include <QStringList>

// The application's module registry: the base registry's sixteen modules (the university's own
// organisation module among them) and the application's thirteen. Creating it registers every
// module's creator and then creates all twenty-nine interfaces in the fixed order, so every
// module exists before the first screen and the lifecycle fan-out reaches them in that order.
//
// It takes the registry's one shared slot: the application asks MyInterfaceFactory::factory()
// first, and every later InterfaceFactory::factory() answers the same object.
class MyInterfaceFactory : public InterfaceFactory {
public:
    // The shared registry, made (once, thread-safely) as a MyInterfaceFactory when the slot is
    // still empty. When a plain registry took the slot first, that one is answered and the
    // broken start order is reported.
    static InterfaceFactory& factory();

    // The twenty-nine accessors, in creation order.
    static QStringList accessorsInCreationOrder();

    // The application's accessors.
    std::shared_ptr<BaseInterface> loginComponentInterface() { return interfaceFor(kLoginComponentInterface); }
    std::shared_ptr<BaseInterface> albumInterface() { return interfaceFor(kAlbumInterface); }
    std::shared_ptr<BaseInterface> loginKivInterface() { return interfaceFor(kLoginKivInterface); }
    std::shared_ptr<BaseInterface> feedbackInterface() { return interfaceFor(kFeedbackInterface); }
    std::shared_ptr<BaseInterface> lotteryInterface() { return interfaceFor(kLotteryInterface); }
    std::shared_ptr<BaseInterface> registerKivInterface() { return interfaceFor(kRegisterKivInterface); }
    std::shared_ptr<BaseInterface> guideInterface() { return interfaceFor(kGuideInterface); }
    std::shared_ptr<BaseInterface> experienceInterface() { return interfaceFor(kExperienceInterface); }
    std::shared_ptr<BaseInterface> lifeSquareInterface() { return interfaceFor(kLifeSquareInterface); }
    std::shared_ptr<BaseInterface> newsInterface() { return interfaceFor(kNewsInterface); }
    std::shared_ptr<BaseInterface> replyInterface() { return interfaceFor(kReplyInterface); }
    std::shared_ptr<BaseInterface> imageSaveInterface() { return interfaceFor(kImageSaveInterface); }
    std::shared_ptr<BaseInterface> secondaryInterface() { return interfaceFor(kSecondaryInterface); }

protected:
    MyInterfaceFactory() = default;

    // Touches every accessor once, in creation order.
    void initAllInterface();
};
