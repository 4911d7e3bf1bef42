#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"

#include "find_friend/junior_and_senior/db/detail/WelcomeRecordFields.h"

#include "user/core/CurUserInfo.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/UserDatabaseCalls.h"

#include "platform/Log.h"

#include <optional>
#include <utility>

namespace fields = welcome_record_fields;

namespace {

const QString kSeniorRelation = QStringLiteral("seniorRelation");
const QString kJuniorRelation = QStringLiteral("juniorRelation");
const QString kJuniorRequest = QStringLiteral("juniorRequest");
const QString kRoleTable = QStringLiteral("myJuniorAndSeniorInfo");

const QString kCreateSeniorRelation = QStringLiteral(
    "CREATE TABLE seniorRelation(kivuid bigint NOT NULL,relationuid bigint NOT NULL PRIMARY KEY,nickname varchar(50),"
    "hometowncode varchar(50),highschoolcode varchar(50),signture varchar,classname varchar(50),professionname "
    "varchar(50),sex integer,joindate varchar(50),isapplyfortutor integer)");
// juniorRelation and juniorRequest share their columns.
const QString kCreateJuniorTable = QStringLiteral(
    "CREATE TABLE %1(kivuid bigint NOT NULL,relationuid bigint NOT NULL PRIMARY KEY,nickname varchar(50),"
    "professionname varchar(50),sex integer,joindate varchar(50),isagreefortutor integer)");
const QString kCreateRoleTable =
    QStringLiteral("CREATE TABLE myJuniorAndSeniorInfo(kivuid bigint NOT NULL,isseniororjunior integer,myrelationship integer)");

QVariant u64(std::uint64_t value)
{
    return QVariant::fromValue<quint64>(value);
}

int flag(bool value)
{
    return value ? 1 : 0;
}

bool logged(const platform::Status& status, const char* what)
{
    if (!status)
        LOG_ERROR("freshman-welcome store: %s failed: %@", what, status.error().localizedDescription());
    return static_cast<bool>(status);
}

bool inDatabase(const std::function<void(DbConnection&)>& block)
{
    return user_db::inDatabase(user_db::currentUserQueue(), block);
}

bool runUpdate(const QString& sql, const QVariantList& values, const char* what)
{
    bool done = false;
    inDatabase([&](DbConnection& db) { done = logged(db.executeUpdate(sql, values), what); });
    return done;
}

bool rowExists(const QString& sql, std::uint64_t uid)
{
    bool found = false;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, {u64(uid)});
        found = rows && rows.value().next();
    });
    return found;
}

template<typename Record>
QList<std::shared_ptr<Record>> readList(const QString& sql, Record (*fromRow)(const DbResultSet& row))
{
    QList<std::shared_ptr<Record>> records;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql);
        if (!rows) {
            LOG_ERROR("freshman-welcome store: reading a list failed: %@", rows.error().localizedDescription());
            return;
        }
        while (rows.value().next()) {
            Record record = fromRow(rows.value());
            if (record.uid != 0)
                records.append(std::make_shared<Record>(std::move(record)));
        }
    });
    return records;
}

SeniorInfo seniorFromRow(const DbResultSet& row)
{
    SeniorInfo senior;
    senior.uid = static_cast<quint64>(row.value(QStringLiteral("relationuid")).toLongLong());
    senior.name = row.text(QStringLiteral("nickname"));
    senior.hometownCode = row.text(QStringLiteral("hometowncode"));
    senior.highSchoolCode = row.text(QStringLiteral("highschoolcode"));
    senior.seniorDeclar = row.text(QStringLiteral("signture"));
    senior.className = row.text(QStringLiteral("classname"));
    senior.professionalName = row.text(QStringLiteral("professionname"));
    senior.sex = fields::sex(row.value(QStringLiteral("sex")));
    senior.joinDate = row.text(QStringLiteral("joindate"));
    senior.isApplideForTutor = row.value(QStringLiteral("isapplyfortutor")).toLongLong() != 0;
    return senior;
}

JuniorInfo juniorFromRow(const DbResultSet& row)
{
    JuniorInfo junior;
    junior.uid = static_cast<quint64>(row.value(QStringLiteral("relationuid")).toLongLong());
    junior.name = row.text(QStringLiteral("nickname"));
    junior.professionName = row.text(QStringLiteral("professionname"));
    junior.sex = fields::sex(row.value(QStringLiteral("sex")));
    junior.joinDate = row.text(QStringLiteral("joindate"));
    junior.isAgree = row.value(QStringLiteral("isagreefortutor")).toLongLong() != 0;
    return junior;
}

// The junior tables' statements, which differ only in the table's name (one of ours).
bool insertJunior(const QString& table, std::uint64_t currentUid, const JuniorInfo& junior)
{
    return runUpdate(QStringLiteral("INSERT INTO %1(kivuid,relationuid,nickname,professionname,sex,joindate,isagreefortutor) "
                                    "values(?,?,?,?,?,?,?)")
                         .arg(table),
                     {u64(currentUid), u64(junior.uid), junior.name, junior.professionName, junior.sex, junior.joinDate,
                      flag(junior.isAgree)},
                     "storing a junior");
}

bool updateJunior(const QString& table, const JuniorInfo& junior)
{
    return runUpdate(
        QStringLiteral("UPDATE %1 SET nickname=?,professionname=?,sex=?,joindate=?,isagreefortutor=? WHERE relationuid=? ")
            .arg(table),
        {junior.name, junior.professionName, junior.sex, junior.joinDate, flag(junior.isAgree), u64(junior.uid)},
        "updating a junior");
}

bool juniorExists(const QString& table, std::uint64_t uid)
{
    return rowExists(QStringLiteral("SELECT * FROM %1 WHERE relationuid=? ").arg(table), uid);
}

// Each record updates its row when there is one, else is inserted under the current user; the
// answer is the last record's, and an empty list writes nothing.
template<typename Record>
bool upsertEach(const QList<std::shared_ptr<Record>>& records, const std::function<bool(std::uint64_t uid)>& exists,
                const std::function<bool(const Record&)>& update,
                const std::function<bool(std::uint64_t currentUid, const Record&)>& insert)
{
    bool last = false;
    for (const auto& record : records) {
        if (!record)
            continue;
        last = exists(record->uid) ? update(*record) : insert(CurUserInfo::instance().qwUid(), *record);
    }
    return last;
}

// The role row's two columns, the last of several rows winning; nothing without a row.
std::optional<std::pair<qint64, qint64>> roleRow(std::uint64_t uid)
{
    std::optional<std::pair<qint64, qint64>> role;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT * FROM myJuniorAndSeniorInfo WHERE kivuid= ?"), {u64(uid)});
        while (rows && rows.value().next())
            role = std::pair(rows.value().value(QStringLiteral("isseniororjunior")).toLongLong(),
                             rows.value().value(QStringLiteral("myrelationship")).toLongLong());
    });
    return role;
}

} // namespace

JuniorAndSeniorDao& JuniorAndSeniorDao::instance()
{
    static JuniorAndSeniorDao dao;
    return dao;
}

QStringList JuniorAndSeniorDao::welcomeTables()
{
    return {kSeniorRelation, kJuniorRelation, kJuniorRequest, kRoleTable};
}

bool JuniorAndSeniorDao::databaseUpdateDao(std::int64_t oldVersion)
{
    // A table just made from the template is empty, so the step's drop and create leave it as
    // it was: the step runs whole.
    return user_db::upgradeTablesFromUserTemplate(
        welcomeTables(), [oldVersion](const QStringList&) { return dbUpdateTo27(oldVersion); }, "freshman-welcome store");
}

QStringList JuniorAndSeniorDao::dbUpdateTo27(std::int64_t oldVersion)
{
    if (oldVersion > 26)
        return {};
    return {QStringLiteral("DROP TABLE if exists seniorRelation"),
            kCreateSeniorRelation,
            QStringLiteral("DROP TABLE if exists juniorRelation"),
            kCreateJuniorTable.arg(kJuniorRelation),
            QStringLiteral("DROP TABLE if exists juniorRequest"),
            kCreateJuniorTable.arg(kJuniorRequest),
            QStringLiteral("DROP TABLE if exists myJuniorOrSeniorInfo"),
            QStringLiteral("DROP TABLE if exists myJuniorAndSeniorInfo"),
            kCreateRoleTable};
}

// --- Seniors

bool JuniorAndSeniorDao::addSeniorRecord(const SeniorInfoList& seniors)
{
    for (const SeniorInfoPtr& senior : seniors) {
        if (senior)
            senior->isApplideForTutor = false;
    }
    return upsertEach<SeniorInfo>(
        seniors, [this](std::uint64_t uid) { return isSeniorRecordExiist(uid); },
        [this](const SeniorInfo& senior) { return updateSeniorRecord(senior); },
        [this](std::uint64_t me, const SeniorInfo& senior) { return insertSeniorRecordWithCurrentUid(me, senior); });
}

bool JuniorAndSeniorDao::addAppliedSeniorRecord(const SeniorInfoList& seniors)
{
    for (const SeniorInfoPtr& senior : seniors) {
        if (senior)
            senior->isApplideForTutor = true;
    }
    return upsertEach<SeniorInfo>(
        seniors, [this](std::uint64_t uid) { return isSeniorRecordExiist(uid); },
        [this](const SeniorInfo& senior) { return updateSeniorRecord(senior); },
        [this](std::uint64_t me, const SeniorInfo& senior) { return insertSeniorRecordWithCurrentUid(me, senior); });
}

bool JuniorAndSeniorDao::isSeniorRecordExiist(std::uint64_t uid)
{
    return rowExists(QStringLiteral("SELECT * FROM seniorRelation WHERE relationuid=? "), uid);
}

bool JuniorAndSeniorDao::insertSeniorRecordWithCurrentUid(std::uint64_t currentUid, const SeniorInfo& senior)
{
    return runUpdate(QStringLiteral("INSERT INTO seniorRelation(kivuid,relationuid,nickname,hometowncode,highschoolcode,signture,"
                                    "classname,professionname,sex,joindate,isapplyfortutor) values(?,?,?,?,?,?,?,?,?,?,?)"),
                     {u64(currentUid), u64(senior.uid), senior.name, senior.hometownCode, senior.highSchoolCode,
                      senior.seniorDeclar, senior.className, senior.professionalName, senior.sex, senior.joinDate,
                      flag(senior.isApplideForTutor)},
                     "storing a senior");
}

bool JuniorAndSeniorDao::updateSeniorRecord(const SeniorInfo& senior)
{
    return runUpdate(QStringLiteral("UPDATE seniorRelation SET nickname=?,hometowncode=?,highschoolcode=?,signture=?,classname=?,"
                                    "professionname=?,sex=?,joindate=?,isapplyfortutor=? WHERE relationuid=? "),
                     {senior.name, senior.hometownCode, senior.highSchoolCode, senior.seniorDeclar, senior.className,
                      senior.professionalName, senior.sex, senior.joinDate, flag(senior.isApplideForTutor), u64(senior.uid)},
                     "updating a senior");
}

bool JuniorAndSeniorDao::updateSeniorApllyForTutor(bool applied, std::uint64_t seniorUid)
{
    return runUpdate(QStringLiteral("UPDATE seniorRelation SET isapplyfortutor=? WHERE relationuid=? "),
                     {flag(applied), u64(seniorUid)}, "marking a senior applied");
}

bool JuniorAndSeniorDao::updateSeniorClassInfo(const QString& className, std::uint64_t seniorUid)
{
    return runUpdate(QStringLiteral("UPDATE seniorRelation SET classname=? WHERE relationuid=? "), {className, u64(seniorUid)},
                     "setting a senior's class");
}

SeniorInfoList JuniorAndSeniorDao::getNotApplyForTutorSeniorsList()
{
    return readList<SeniorInfo>(QStringLiteral("SELECT * FROM seniorRelation WHERE isapplyfortutor=0"), &seniorFromRow);
}

SeniorInfoList JuniorAndSeniorDao::getAppliedForTutorSeniorsListOnMainThread()
{
    return readList<SeniorInfo>(QStringLiteral("SELECT * FROM seniorRelation WHERE isapplyfortutor=1"), &seniorFromRow);
}

// --- Agreed juniors

bool JuniorAndSeniorDao::addAgreedJuniorRecord(const JuniorInfoList& juniors)
{
    return upsertEach<JuniorInfo>(
        juniors, [this](std::uint64_t uid) { return isJuniorRecordExiist(uid); },
        [this](const JuniorInfo& junior) { return updateJuniorRecord(junior); },
        [this](std::uint64_t me, const JuniorInfo& junior) { return insertJuniorRecordWithCurrentUid(me, junior); });
}

bool JuniorAndSeniorDao::isJuniorRecordExiist(std::uint64_t uid)
{
    return juniorExists(kJuniorRelation, uid);
}

bool JuniorAndSeniorDao::insertJuniorRecordWithCurrentUid(std::uint64_t currentUid, const JuniorInfo& junior)
{
    return insertJunior(kJuniorRelation, currentUid, junior);
}

bool JuniorAndSeniorDao::updateJuniorRecord(const JuniorInfo& junior)
{
    return updateJunior(kJuniorRelation, junior);
}

JuniorInfoList JuniorAndSeniorDao::getAgreedJuniorInfoList()
{
    return readList<JuniorInfo>(QStringLiteral("SELECT * FROM juniorRelation"), &juniorFromRow);
}

// --- Juniors' requests

bool JuniorAndSeniorDao::addJuniorRequestRecord(const JuniorInfoList& juniors)
{
    return upsertEach<JuniorInfo>(
        juniors, [this](std::uint64_t uid) { return isJuniorRequestRecordExiist(uid); },
        [this](const JuniorInfo& junior) { return updateJuniorRequestRecord(junior); },
        [this](std::uint64_t me, const JuniorInfo& junior) { return insertJuniorRequestRecordWithCurrentUid(me, junior); });
}

bool JuniorAndSeniorDao::isJuniorRequestRecordExiist(std::uint64_t uid)
{
    return juniorExists(kJuniorRequest, uid);
}

bool JuniorAndSeniorDao::insertJuniorRequestRecordWithCurrentUid(std::uint64_t currentUid, const JuniorInfo& junior)
{
    return insertJunior(kJuniorRequest, currentUid, junior);
}

bool JuniorAndSeniorDao::updateJuniorRequestRecord(const JuniorInfo& junior)
{
    return updateJunior(kJuniorRequest, junior);
}

bool JuniorAndSeniorDao::updateAgreeJuniorRequestForTutor(bool agreed, std::uint64_t juniorUid)
{
    return runUpdate(QStringLiteral("UPDATE juniorRequest SET isagreefortutor=? WHERE relationuid=? "),
                     {flag(agreed), u64(juniorUid)}, "marking a request agreed");
}

JuniorInfoList JuniorAndSeniorDao::getAllJuniorRequestInfoList()
{
    return readList<JuniorInfo>(QStringLiteral("SELECT * FROM juniorRequest"), &juniorFromRow);
}

bool JuniorAndSeniorDao::deleteAllJuniorRequest()
{
    return runUpdate(QStringLiteral("DELETE FROM juniorRequest"), {}, "clearing the requests");
}

// --- The user's role

bool JuniorAndSeniorDao::isMyStudentRoleInfoRecordExiist(std::uint64_t uid)
{
    return rowExists(QStringLiteral("SELECT * FROM myJuniorAndSeniorInfo WHERE kivuid=? "), uid);
}

bool JuniorAndSeniorDao::insertMyStudentSeniorRoleRecordWithCurrentUid(std::uint64_t uid, bool isNewStudent,
                                                                       bool isTutorSenior)
{
    return insertMyStudentJuniorRoleRecordWithCurrentUid(uid, isNewStudent, flag(isTutorSenior));
}

bool JuniorAndSeniorDao::insertMyStudentJuniorRoleRecordWithCurrentUid(std::uint64_t uid, bool isNewStudent,
                                                                       qint64 tutorSeniorCount)
{
    return runUpdate(QStringLiteral("INSERT INTO myJuniorAndSeniorInfo(kivuid,isseniororjunior,myrelationship) values(?,?,?)"),
                     {u64(uid), flag(isNewStudent), tutorSeniorCount}, "storing the role");
}

bool JuniorAndSeniorDao::updateIsTutorSeniorStatusWithCurrentUid(std::uint64_t uid, bool isTutorSenior)
{
    return updateJuniorHaveTutorSeniorsCountWithCurrentUid(uid, flag(isTutorSenior));
}

bool JuniorAndSeniorDao::updateJuniorHaveTutorSeniorsCountWithCurrentUid(std::uint64_t uid, qint64 tutorSeniorCount)
{
    return runUpdate(QStringLiteral("UPDATE myJuniorAndSeniorInfo SET myrelationship=? WHERE kivuid=? "),
                     {tutorSeniorCount, u64(uid)}, "updating the role");
}

bool JuniorAndSeniorDao::getMyStudentRoleWithCurrentUid(std::uint64_t uid)
{
    const auto role = roleRow(uid);
    return role && role->first != 0;
}

bool JuniorAndSeniorDao::getMyTutorSeniorStatusWithCurrentUid(std::uint64_t uid)
{
    const auto role = roleRow(uid);
    return role && role->second != 0;
}

qint64 JuniorAndSeniorDao::getJuniorAppliedTutorSeniorCountWithCurrentUid(std::uint64_t uid)
{
    const auto role = roleRow(uid);
    return role ? role->second : 0;
}
