#include "devserver/core/detail/RegistrationServices.h"

#include "devserver/core/detail/WelcomeSeed.h"

namespace devserver::detail {

RegistrationServices::RegistrationServices(Directory& directory, SessionStore& sessions, AppMessenger& messenger,
                                           const RelationModel& relations, Settings settings)
    : m_registrationModel(directory, std::move(settings.testSmsCode)),
      m_welcomeModel(directory, settings.enrolDate.isValid() ? settings.enrolDate : defaultEnrolDate(directory.classes())),
      m_registration(directory, sessions, m_registrationModel),
      m_guide(directory, relations),
      m_friendSearch(directory, relations),
      m_welcome(directory, m_welcomeModel, messenger),
      m_control(m_registrationModel, m_welcomeModel, m_welcome)
{
    WelcomeSeed::seed(m_welcomeModel, directory);
}

QDate RegistrationServices::defaultEnrolDate(const std::vector<SchoolClass>& classes)
{
    int newest = 0;
    for (const SchoolClass& schoolClass : classes)
        newest = std::max(newest, schoolClass.grade);
    return QDate(newest, 9, 1);
}

void RegistrationServices::addRoutes(ServiceRouter& router)
{
    m_registration.addRoutes(router);
    m_uploads.addRoutes(router);
    m_profile.addRoutes(router);
    m_guide.addRoutes(router);
    m_friendSearch.addRoutes(router);
    m_welcome.addRoutes(router);
}

void RegistrationServices::addControlRoutes(ServiceRouter& router)
{
    m_control.addRoutes(router);
}

void RegistrationServices::onProfileChanged(const std::function<void(const Person&)>& changed)
{
    m_uploads.onPictureChanged(changed);
    m_profile.onProfileChanged(changed);
}

} // namespace devserver::detail
