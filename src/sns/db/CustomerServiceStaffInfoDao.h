#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// One customer-service staff member of a unit.
struct CustomerServiceStaffInfo {
    std::uint32_t dwUnitId = 0;
    std::uint64_t qwUid = 0;
    QString sServiceCode = QStringLiteral("");
    QString sServiceNick = QStringLiteral("");
    QString sServiceType = QStringLiteral("");
    QString sNotes = QStringLiteral("");

    friend bool operator==(const CustomerServiceStaffInfo&, const CustomerServiceStaffInfo&) = default;
};

// The customer-service staff in table `customerservicestaff` of the per-user database, one row
// per unit and user. The record operations run on the user database's queue and wait; any
// thread may call.
class CustomerServiceStaffInfoDao {
public:
    static CustomerServiceStaffInfoDao& instance();

    QList<CustomerServiceStaffInfo> getAllCustomerServiceStaff();
    // Replaces each record's row in one transaction, committed even when one failed; true when
    // every one succeeded (also for none).
    bool saveAllCustomerServiceStaff(const QList<CustomerServiceStaffInfo>& staff);
    bool saveCustomerServiceStaff(const CustomerServiceStaffInfo& staff);
    void clearAllCustomerServiceStaff();
    void clearCustomServiceStaff(std::uint32_t unitId, std::uint64_t uid);

    // Makes the table when the database lacks it; an existing table stays as it is. On a
    // connection of its own.
    bool databaseUpdateDao(std::int64_t oldVersion);
    // Version 20 or lower: the table's CREATE statement; none later.
    static QStringList dbUpdateTo21(std::int64_t oldVersion);

private:
    CustomerServiceStaffInfoDao() = default;
};
