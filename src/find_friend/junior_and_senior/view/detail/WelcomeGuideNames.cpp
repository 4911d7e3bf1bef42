#include "find_friend/junior_and_senior/view/detail/WelcomeGuideNames.h"

#include "register/GuideFunctionInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Format.h"

#include <memory>

namespace welcome_guide {
namespace {

std::shared_ptr<GuideFunctionInterface> guide()
{
    return std::dynamic_pointer_cast<GuideFunctionInterface>(
        InterfaceFactory::factory().interfaceFor(InterfaceFactory::kGuideInterface));
}

} // namespace

QString fullSectionName(const QString& regionCode)
{
    const auto names = guide();
    return names ? names->getFullSectionNameWithCode(regionCode) : QString();
}

QString highSchoolName(const QString& schoolCode)
{
    const auto names = guide();
    return names ? names->getHighSchoolNameWithCode(schoolCode) : QString();
}

QString className(const QString& joinYear, const QString& major)
{
    return platform::format(u"%@级%@", joinYear, major);
}

} // namespace welcome_guide
