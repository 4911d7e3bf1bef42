#include "sns/db/CustomerServiceStaffInfoDao.h"

#include "sns/db/detail/SnsDatabase.h"

#include "foundation/db/UserDatabaseCalls.h"

#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

using namespace sns_db;

namespace {

const QString kReplaceStaff = QStringLiteral(
    "REPLACE INTO customerservicestaff (unitid,uid,servicecode,servicenick,servicetype,notes) VALUES (?,?,?,?,?,?)");

QVariantList staffValues(const CustomerServiceStaffInfo& staff)
{
    return {QVariant::fromValue<qint64>(staff.dwUnitId), u64(staff.qwUid), staff.sServiceCode, staff.sServiceNick,
            staff.sServiceType, staff.sNotes};
}

CustomerServiceStaffInfo pickServiceStaffFromDBRecode(const DbResultSet& row)
{
    CustomerServiceStaffInfo staff;
    staff.dwUnitId = static_cast<std::uint32_t>(row.int64(0));
    staff.qwUid = static_cast<std::uint64_t>(row.int64(1));
    staff.sServiceCode = row.text(2);
    staff.sServiceNick = row.text(3);
    staff.sServiceType = row.text(4);
    staff.sNotes = row.text(5);
    return staff;
}

} // namespace

CustomerServiceStaffInfoDao& CustomerServiceStaffInfoDao::instance()
{
    static CustomerServiceStaffInfoDao dao;
    return dao;
}

QList<CustomerServiceStaffInfo> CustomerServiceStaffInfoDao::getAllCustomerServiceStaff()
{
    QList<CustomerServiceStaffInfo> staff;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(
            QStringLiteral("SELECT unitid, uid, servicecode, servicenick, servicetype, notes FROM customerservicestaff"));
        while (rows && rows.value().next())
            staff.append(pickServiceStaffFromDBRecode(rows.value()));
    });
    return staff;
}

bool CustomerServiceStaffInfoDao::saveAllCustomerServiceStaff(const QList<CustomerServiceStaffInfo>& staff)
{
    bool all = true;
    const bool committed = inTransaction([&](DbConnection& db) {
        for (const CustomerServiceStaffInfo& member : staff)
            all = db.executeUpdate(kReplaceStaff, staffValues(member)) && all;
        return true;
    });
    return committed && all;
}

bool CustomerServiceStaffInfoDao::saveCustomerServiceStaff(const CustomerServiceStaffInfo& staff)
{
    bool done = false;
    inDatabase([&](DbConnection& db) { done = static_cast<bool>(db.executeUpdate(kReplaceStaff, staffValues(staff))); });
    return done;
}

void CustomerServiceStaffInfoDao::clearAllCustomerServiceStaff()
{
    inDatabase([](DbConnection& db) { (void)db.executeUpdate(QStringLiteral("delete from customerservicestaff")); });
}

void CustomerServiceStaffInfoDao::clearCustomServiceStaff(std::uint32_t unitId, std::uint64_t uid)
{
    inDatabase([&](DbConnection& db) {
        (void)db.executeUpdate(QStringLiteral("delete from customerservicestaff where unitid=? and uid=?"),
                               {QVariant::fromValue<qint64>(unitId), u64(uid)});
    });
}

bool CustomerServiceStaffInfoDao::databaseUpdateDao(std::int64_t oldVersion)
{
    return user_db::upgradeTablesFromUserTemplate({QStringLiteral("customerservicestaff")},
                         [oldVersion](const QStringList&) { return dbUpdateTo21(oldVersion); }, "staff store");
}

QStringList CustomerServiceStaffInfoDao::dbUpdateTo21(std::int64_t oldVersion)
{
    if (oldVersion > 20)
        return {};
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS [customerservicestaff] (unitid integer,uid integer,servicecode "
                           "varchar,servicenick varchar,servicetype varchar,notes text,PRIMARY KEY (unitid,uid));")};
}
