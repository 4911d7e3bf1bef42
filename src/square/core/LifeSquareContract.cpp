#include "square/core/LifeSquareContract.h"

#include "shell/core/InterfaceFactory.h"

std::shared_ptr<LifeSquareContract> LifeSquareContract::lifeSquareInterface()
{
    return InterfaceFactory::factory().interfaceFor<LifeSquareContract>(InterfaceFactory::kLifeSquareInterface);
}
