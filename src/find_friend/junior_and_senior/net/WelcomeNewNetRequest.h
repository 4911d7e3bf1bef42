#pragma once

#include "find_friend/junior_and_senior/db/JuniorInfo.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

// The calls of the welcome-new service, which pairs new students (juniors, "pwlqs/newer/")
// with senior tutors ("pwlqs/older/"). Every call goes through the shared manager with the
// current user's session cookies, read when the call starts; the server refuses a path's user
// id that is not the session's.
//
// The asynchronous calls return the started operation, whose cancellation calls no block;
// their blocks run on the main queue. Main thread or any other.
class WelcomeNewNetRequest {
public:
    using OperationPtr = HTTPRequestOperation::Ptr;
    // The operation, an error text ("" on success), success, and the records (empty on failure).
    using SeniorListBlock = std::function<void(const OperationPtr& operation, const QString& error, bool success,
                                               const SeniorInfoList& seniors)>;
    using JuniorListBlock = std::function<void(const OperationPtr& operation, const QString& error, bool success,
                                               const JuniorInfoList& juniors)>;
    using SuccessBlock = std::function<void()>;
    using CountBlock = std::function<void(qint64 count)>;
    using FlagBlock = std::function<void(bool flag)>;
    using DateBlock = std::function<void(quint64 milliseconds)>;
    using FailureBlock = std::function<void(const QString& error)>;

    static constexpr std::size_t kPageSize = 10;

    // --- Lists: a page (from 1) of records. A reply other than HTTP 200 with JSON fails with
    // its "msg" (or the connection-error text); a reply without "list" fails with "".
    // GET pwlqs/newer/viewCoachedOlders: the junior's seniors.
    static OperationPtr netReqMySeniorsListWithUserID(std::uint64_t junior, std::size_t page, std::size_t size,
                                                      SeniorListBlock block);
    // GET pwlqs/newer/viewCanApplyOlders: the seniors the junior can apply to.
    static OperationPtr netReqSeniorsCanApplyListWithUserID(std::uint64_t junior, std::size_t page, std::size_t size,
                                                            SeniorListBlock block);
    // GET pwlqs/older/viewCoachedNewerStudents: the senior's juniors.
    static OperationPtr netReqMyJuniorsListWithUserID(std::uint64_t senior, std::size_t page, std::size_t size,
                                                      JuniorListBlock block);
    // GET pwlqs/older/viewApplyNewerStudents: the juniors who applied to the senior.
    static OperationPtr netReqApplyingJuniorsListWithUserID(std::uint64_t senior, std::size_t page, std::size_t size,
                                                            JuniorListBlock block);

    // --- Counts and flags: read from the reply object as it is (a missing key is 0).
    // The "total" of the junior's seniors.
    static OperationPtr netReqMySeniorsCountWithUserID(std::uint64_t junior, std::size_t page, std::size_t size,
                                                       CountBlock success, FailureBlock failure);
    // Whether the user signed up as a tutor ("isOlder" above 0); a reply without an object
    // calls neither block.
    static OperationPtr netReqJudgeIsAppliedForSeniorWithUserID(std::uint64_t uid, FlagBlock success, FailureBlock failure);
    // The number of juniors' requests to the senior.
    static OperationPtr netReqJuniorApplyForTutorCountBySeniorID(std::uint64_t senior, CountBlock success,
                                                                 FailureBlock failure);
    // Non-zero when the junior has applied to that senior.
    static OperationPtr netReqJudgeJuniorIsAppliedToSeniorTutorByJuniorID(std::uint64_t junior, std::uint64_t senior,
                                                                          CountBlock success, FailureBlock failure);
    // The school's enrolment date in milliseconds since 1970.
    static OperationPtr netReqTheSchoolEntranceDateByUnitID(std::uint64_t unit, DateBlock success, FailureBlock failure);
    // The same, waiting for the reply: 0 for a failure, a status other than 200 or an empty
    // reply. Not on the main thread.
    static quint64 getTheSchoolEntranceTimeByUnitID(std::uint64_t unit);

    // --- Changes: success on any 2xx reply, whatever its body.
    // The sign-up form's dictionary as the body.
    static OperationPtr netReqApplyForTutorSeniorByInfo(const QVariantMap& info, SuccessBlock success, FailureBlock failure);
    static OperationPtr netReqChangeTutorSeniorInfoByInfo(const QVariantMap& info, SuccessBlock success,
                                                          FailureBlock failure);
    static OperationPtr netReqSeniorAgreeToTutorJuniorBySeniorID(std::uint64_t senior, std::uint64_t junior,
                                                                 SuccessBlock success, FailureBlock failure);
    static OperationPtr netReqClearJuniorsApplyListBySeniorID(std::uint64_t senior, SuccessBlock success,
                                                              FailureBlock failure);
    static OperationPtr netReqJuniorApplyForSeniorToTutorWithJuniorID(std::uint64_t junior, std::uint64_t senior,
                                                                      std::uint32_t juniorUnitID, SuccessBlock success,
                                                                      FailureBlock failure);

    // The text of a failed call: "" for HTTP 401, else the reply's "msg" (null without one),
    // else the request error's display text.
    static QString errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);
    // Whether a list reply is acceptable (HTTP 200 and a JSON body); sets `errorMsg` when not.
    static bool returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                          const QByteArray& responseData, QString* errorMsg);
    // The text of an unacceptable list reply: its "msg", or the connection-error text when
    // that is missing or blank.
    static QString getErrMsgFromCode(int statusCode, const QByteArray& data);
};
