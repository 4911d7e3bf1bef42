#pragma once

#include "register/core/QNSectionDataModel.h"
#include "register/core/SchoolModel.h"

#include "user/core/DetailUserInfo.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

class UIViewController;

// The changes a login user makes to the own profile wherever it is shown for editing (the
// personal-information page, the senior sign-up form, the home page's signature): the home
// town through the province and city picker, the high school and the signature (which the
// sign-up form calls the declaration) through the one-field editor. A change runs under the
// host's saving overlay and is sent to the service; what it changed in the login user's
// stored profile is kept and told to the system even when the host has gone meanwhile, and the
// host hears of the result through its callbacks. Owned by the host screen; main thread.
class PeopleInfoChanges {
public:
    struct Host {
        // Pushes the editors and shows the picker over its view.
        UIViewController* screen = nullptr;
        std::function<void(const QString& text)> showSaving;
        std::function<void()> hideSaving;
        // The signature was saved: the login user's profile with it.
        std::function<void(const DetailUserInfoPtr& profile)> signatureSaved;
        // The home town or the high school was saved (after the success toast).
        std::function<void()> studentInfoSaved;
    };

    static constexpr qsizetype kSignatureLimit = 128;
    // The profile type of a student.
    static constexpr std::int64_t kStudentType = 2;
    static inline const QString kProvinceMissingText = QStringLiteral("省份必须填写");
    static inline const QString kChangedText = QStringLiteral("修改成功");

    // A host whose saving overlay is the application's loading overlay, over `screen`; its
    // after-save callbacks are the caller's to add.
    static Host withLoadingOverlay(UIViewController* screen);

    // The saving overlay is hidden whenever a reply comes, so `hideSaving` must not need the
    // screen; the other callbacks are called only while the screen lives.
    explicit PeopleInfoChanges(Host host);

    // The picker over the host's view; its answer goes to homeTownChosen with the profile.
    void changeHomeTown(DetailUserInfoPtr profile);
    // A student's home town is saved as the region code, anyone else's as the two names;
    // a choice without a province, or of the profile's own province and city, saves nothing.
    void homeTownChosen(const DetailUserInfo* profile, const std::optional<QNSectionDataModel>& province,
                        const std::optional<QNSectionDataModel>& city);
    // The school-search editor on the school of the code; a school other than that one is saved
    // (an emptied field clears it).
    void changeHighSchool(const QString& currentCode);
    void highSchoolChosen(const QString& currentCode, const SchoolModel& school);
    // The several-line editor, titled `title`, on the current signature; a changed text is
    // saved, and one left unsaved shows again at the next opening on the same signature.
    // `fallback` stands for the login user's profile while none is stored.
    void changeSignature(const QString& title, const QString& current, DetailUserInfoPtr fallback = nullptr);
    void signatureChosen(const QString& current, const QString& text, const DetailUserInfoPtr& fallback = nullptr);
    // Sends the student-information change of the body.
    void changeStudentInfoWithData(const QVariantMap& body);

private:
    void showSaving();

    Host m_host;
    QPointer<UIViewController> m_screen;
};
