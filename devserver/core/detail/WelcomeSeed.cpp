#include "devserver/core/detail/WelcomeSeed.h"

namespace devserver::detail::WelcomeSeed {

void seed(WelcomeModel& model, const Directory& directory)
{
    const QString declaration = QString::fromLatin1(QStringLiteral("欢迎学弟学妹，有问题随时问我！").toUtf8().toBase64());
    int tutors = 0;
    for (const Person& person : directory.people())
        for (const Identity& identity : person.identities)
            if (tutors < kTutors && identity.type == Identity::Student && !model.isJunior(identity.uid)
                && model.signUp({identity.uid, identity.nativeCode, identity.highSchoolCode, declaration, QString()})
                       == WelcomeModel::Outcome::Done)
                ++tutors;
    const auto coach = [&](quint64 junior, quint64 senior) {
        if (model.apply(junior, senior) == WelcomeModel::Outcome::Done)
            model.agree(senior, junior);
    };
    for (quint64 junior : kCoached)
        coach(junior, kBusyTutor);
    coach(kTwoSeniorsJunior, kSecondTutor);
    for (int i = 0; i < kRequests; ++i)
        model.apply(kFirstRequester + quint64(i), kBusyTutor);
}

} // namespace devserver::detail::WelcomeSeed
