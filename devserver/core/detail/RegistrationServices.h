#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/FreshmanControlService.h"
#include "devserver/core/detail/FriendSearchService.h"
#include "devserver/core/detail/GuideService.h"
#include "devserver/core/detail/PictureUploadService.h"
#include "devserver/core/detail/RegistrationModel.h"
#include "devserver/core/detail/RegistrationService.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/StudentProfileService.h"
#include "devserver/core/detail/WelcomeModel.h"
#include "devserver/core/detail/WelcomeService.h"

#include <QDate>

namespace devserver::detail {

// Registration and the first weeks of a student: identity binding and the security mobile,
// picture uploads and profile changes, the first-run guide, friend search and the freshman
// welcome, with their test controls, made and routed together.
//
// Not thread-safe: it lives on the backend's state queue.
class RegistrationServices {
public:
    struct Settings {
        QDate enrolDate;     // the current intake joined on or after it
        QString testSmsCode; // empty: random SMS codes
    };

    // An invalid enrolment date is taken as defaultEnrolDate() of the directory's classes.
    // The guide and friend search read who follows whom in the relation store.
    RegistrationServices(Directory& directory, SessionStore& sessions, AppMessenger& messenger,
                         const RelationModel& relations, Settings settings);

    // 1 September of the newest grade among the classes: that grade is the current intake.
    static QDate defaultEnrolDate(const std::vector<SchoolClass>& classes);

    void addRoutes(ServiceRouter& router);
    void addControlRoutes(ServiceRouter& router);
    void setBaseUrl(const QUrl& baseUrl) { m_guide.setBaseUrl(baseUrl); }
    // Told after a profile or picture change, so the directory's records move on.
    void onProfileChanged(const std::function<void(const Person&)>& changed);
    // Whether the square shows the user the freshman welcome's banner.
    bool takesPartInWelcome(quint64 uid) const { return m_welcomeModel.takesPart(uid); }
    // Told after a finished photo-wall upload.
    void onPhotoUploaded(std::function<void(quint64 uid)> uploaded) { m_uploads.onPhotoUploaded(std::move(uploaded)); }

private:
    RegistrationModel m_registrationModel;
    WelcomeModel m_welcomeModel;
    RegistrationService m_registration;
    PictureUploadService m_uploads;
    StudentProfileService m_profile;
    GuideService m_guide;
    FriendSearchService m_friendSearch;
    WelcomeService m_welcome;
    FreshmanControlService m_control;
};

} // namespace devserver::detail
