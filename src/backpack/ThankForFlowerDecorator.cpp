#include "backpack/ThankForFlowerDecorator.h"

#include "chat/ChatScreens.h"

void ThankForFlowerDecorator::install()
{
    ChatScreens::setThankForFlowerLinkMaker([](const QVariantMap& thankParam, const MessageStrategyPtr& strategy) {
        auto link = std::make_shared<ThankForFlowerDecorator>(thankParam);
        link->setMessageStrategy(strategy);
        ChatScreens::ThankLink made;
        made.inputDelegate = link.get();
        made.link = std::move(link);
        return made;
    });
}

ThankForFlowerDecorator::ThankForFlowerDecorator(QVariantMap thankParam)
    : m_thankParam(std::move(thankParam))
{
}
