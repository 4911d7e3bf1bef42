#pragma once

#include "foundation_sdk/db/ZEBDBRecordClass.h"

#include <QString>

namespace sdktest {

// A record class description with a file and a table of the test's choosing, for the
// database object's tests (no records are built).
class TestRecordClass final : public ZEBDBRecordClass {
public:
    TestRecordClass(QString table, std::optional<ZEBDBConfig> config)
        : m_table(std::move(table))
        , m_config(std::move(config))
    {
    }

    QString className() const override { return QStringLiteral("TestRecord"); }
    std::optional<ZEBDBConfig> databaseConfig() const override { return m_config; }
    QString tableName() const override { return m_table; }

private:
    QString m_table;
    std::optional<ZEBDBConfig> m_config;
};

} // namespace sdktest
