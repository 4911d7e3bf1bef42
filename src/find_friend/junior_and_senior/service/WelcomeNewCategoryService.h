#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class UIViewController;

// The user's part in the freshman welcome: the role row of the local role table (a junior of
// this year's intake with the number of seniors who tutor them, or a senior with whether they
// signed up as a tutor), and the unread applications of juniors to the tutor (application
// messages 62/"6202").
//
// Every operation is static. The role steps run on the default global queue through the counted
// dispatch, so a logout waits for them; requests that fail are logged and write nothing.
class WelcomeNewCategoryService {
public:
    static constexpr quint32 kJuniorApplyAppId = 62;
    static inline const QString kJuniorApplyAppCode = QStringLiteral("6202");
    // Posted with no object, from a background thread, when the applications were marked read.
    static inline const QString kJuniorsRequestHadRead = QStringLiteral("JuniorsRequestHadRead");
    // Posted with no object, from a background thread, when the role row was written or changed.
    static inline const QString kSaveNewStudentInfoSuccess = QStringLiteral("saveNewStudentInfoSuccess");

    // On a global queue (counted): acknowledges the applications through the application
    // centre's AppMsgAcknowledger (when one is installed), marks them read and posts
    // kJuniorsRequestHadRead.
    static void resetJuniorApplyInfo();
    // Whether an unread application is stored. Reads the store on the caller's thread.
    static bool haveLastUnReadJuniorInfo();

    using ScreenBlock = std::function<void(UIViewController* screen)>;

    // The screen after a senior's step: asks the server whether the current user signed up as a
    // tutor and calls `complete` on the main queue with the juniors list for a tutor, else the
    // sign-up form (also when the request fails; a reply without an object calls nothing).
    // Main thread.
    static void getSeniorJumpToNextViewControllerClassWithCompleteBlock(ScreenBlock complete);
    // The screen after a junior's step: the current user's number of seniors from the server,
    // then `complete` on the main queue with the junior's seniors when there are any, else the
    // seniors to apply to (also when the request fails). Main thread.
    static void getJuniorJumpToNextViewControllerClassWithCompleteBlock(ScreenBlock complete);

    // Whether the join date (seconds since 1970) is not earlier than the configured entrance date.
    static bool judgeStudentJoinDateIsThisYearWithJoinDate(const QVariant& joinDate);

    // When the current user has no role row: the profile from the server, then this year's
    // juniors get their number of seniors and the others whether they are tutors, stored as
    // the row (kSaveNewStudentInfoSuccess follows). Answers at once.
    static void saveMyStudentRoleToLocal();
    // For a junior of this year whose stored number of seniors is 0: the number from the
    // server, stored (kSaveNewStudentInfoSuccess follows). Answers at once.
    static void updateJuniorHaveSeniorCountFromNet();

    // Whether the user is a tutor as the server says, stored as the role's tutor flag before
    // `complete` runs on the main queue; when the request fails, the stored flag (false without
    // a role row). A reply without an object calls nothing. Any thread.
    static void tutorSeniorStatusFromNetWithCurrentUid(std::uint64_t uid, std::function<void(bool isTutor)> complete);
    // Stores a senior's tutor flag: the role row's, or a senior's row written when the user has
    // none (an update alone would change nothing then); kSaveNewStudentInfoSuccess follows a
    // write. Waits for the user database: not on the main thread.
    static bool storeTutorSeniorStatusWithCurrentUid(std::uint64_t uid, bool isTutor);

    // The stored role of the current user; the reads answer false or 0 when the current user has
    // no row (whichever user id they are given, the value is read for that id).
    static bool isNewStudentInfoExsit();
    static bool getIsNewStudentInfoFromLocalWithCurrentUid(std::uint64_t uid);
    static bool getSeniorIsTutorSeniorStatusFromLocalWithCurrentUid(std::uint64_t uid);
    static qint64 getJuniorHaveTutorSeniorsCountFromLocalWithCurrentUid(std::uint64_t uid);
};
