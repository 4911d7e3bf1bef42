#pragma once

#include "find_friend/junior_and_senior/db/JuniorInfo.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The freshman welcome's local copy, in four tables of the current user's database:
// `seniorRelation` (the seniors a junior has seen, with whether the junior applied to each),
// `juniorRelation` (a senior's agreed juniors), `juniorRequest` (the juniors who asked the
// senior) and `myJuniorAndSeniorInfo` (the user's own role).
//
// Every operation but the upgrade runs its SQL on the user database's queue and waits, so any
// thread but the main one may call (the services dispatch them to global queues). Without a
// logged-in user nothing runs: writes answer false, reads nothing. A failed statement is logged
// and answers false (writes) or no row (reads). Reads leave out rows whose `relationuid` is 0
// and keep the database's order.
class JuniorAndSeniorDao {
public:
    static JuniorAndSeniorDao& instance();

    // The four tables, in the template's order.
    static QStringList welcomeTables();

    // Brings the four tables to the running schema on a connection of its own: tables the
    // database lacks come from the user template, then dbUpdateTo27()'s statements run for those
    // that were there. One transaction; false (nothing committed) when a statement failed.
    bool databaseUpdateDao(std::int64_t oldVersion);
    // Up to 26: each table dropped and created anew, empty; none from 27 on. The role table is
    // dropped under its own name (and under the name an early build gave it) before it is
    // created, so a database that has it upgrades instead of failing.
    static QStringList dbUpdateTo27(std::int64_t oldVersion);

    // --- Seniors. The two adds set each record's `isApplideForTutor` (the caller's record
    // changes) and upsert it: a row of that uid is updated and keeps its `kivuid`, a new one
    // takes the current user's id. An empty list writes nothing and answers false; otherwise the
    // answer is the last record's write.
    bool addSeniorRecord(const SeniorInfoList& seniors);
    bool addAppliedSeniorRecord(const SeniorInfoList& seniors);
    bool isSeniorRecordExiist(std::uint64_t uid);
    bool insertSeniorRecordWithCurrentUid(std::uint64_t currentUid, const SeniorInfo& senior);
    bool updateSeniorRecord(const SeniorInfo& senior);
    bool updateSeniorApllyForTutor(bool applied, std::uint64_t seniorUid);
    bool updateSeniorClassInfo(const QString& className, std::uint64_t seniorUid);
    SeniorInfoList getNotApplyForTutorSeniorsList();
    // Runs on the database queue like every other operation; the name sets no thread.
    SeniorInfoList getAppliedForTutorSeniorsListOnMainThread();

    // --- A senior's agreed juniors: upserted with each record's own `isAgree`.
    bool addAgreedJuniorRecord(const JuniorInfoList& juniors);
    bool isJuniorRecordExiist(std::uint64_t uid);
    bool insertJuniorRecordWithCurrentUid(std::uint64_t currentUid, const JuniorInfo& junior);
    bool updateJuniorRecord(const JuniorInfo& junior);
    JuniorInfoList getAgreedJuniorInfoList();

    // --- The juniors' requests to the senior.
    bool addJuniorRequestRecord(const JuniorInfoList& juniors);
    bool isJuniorRequestRecordExiist(std::uint64_t uid);
    bool insertJuniorRequestRecordWithCurrentUid(std::uint64_t currentUid, const JuniorInfo& junior);
    bool updateJuniorRequestRecord(const JuniorInfo& junior);
    bool updateAgreeJuniorRequestForTutor(bool agreed, std::uint64_t juniorUid);
    JuniorInfoList getAllJuniorRequestInfoList();
    bool deleteAllJuniorRequest();

    // --- The user's role: a junior (new student of this year) with the number of seniors who
    // tutor them, or a senior with whether they signed up as a tutor. The reads take the last
    // of several rows and answer false or 0 without one; the updates succeed without a row and
    // change nothing then.
    bool isMyStudentRoleInfoRecordExiist(std::uint64_t uid);
    bool insertMyStudentSeniorRoleRecordWithCurrentUid(std::uint64_t uid, bool isNewStudent, bool isTutorSenior);
    bool insertMyStudentJuniorRoleRecordWithCurrentUid(std::uint64_t uid, bool isNewStudent, qint64 tutorSeniorCount);
    bool updateIsTutorSeniorStatusWithCurrentUid(std::uint64_t uid, bool isTutorSenior);
    bool updateJuniorHaveTutorSeniorsCountWithCurrentUid(std::uint64_t uid, qint64 tutorSeniorCount);
    bool getMyStudentRoleWithCurrentUid(std::uint64_t uid);
    bool getMyTutorSeniorStatusWithCurrentUid(std::uint64_t uid);
    qint64 getJuniorAppliedTutorSeniorCountWithCurrentUid(std::uint64_t uid);

private:
    JuniorAndSeniorDao() = default;
};
