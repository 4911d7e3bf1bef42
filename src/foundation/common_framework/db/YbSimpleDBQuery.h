#pragma once

#include "foundation/common_framework/db/YbCppSQLite3Query.h"

#include <QString>

#include <cstdint>

// Reads the rows of a query of YbSimpleDBObj. A new one is empty and at its end. Columns are
// found by exact (case-sensitive) name, first match, or by index; reading a column that the
// result does not have logs the error and gives the null value.
class YbSimpleDBQuery {
public:
    YbSimpleDBQuery() = default;
    explicit YbSimpleDBQuery(YbCppSQLite3Query query) : m_query(std::move(query)) {}

    bool eof() const { return m_query.eof(); }
    void nextRow() { m_query.nextRow(); }
    void finalize() { m_query.finalize(); }

    // The column as a signed 32-bit integer; the null value for SQL NULL.
    std::int32_t getIntField(const QString& field, std::int32_t nullValue) const;
    std::int32_t getIntFieldIndex(int field, std::int32_t nullValue) const;
    // The column's text read as a decimal signed 64-bit integer (leading blanks and one sign
    // allowed, reading up to the first other character, 0 without digits); the null value for
    // SQL NULL and for an empty text.
    std::int64_t getBigIntField(const QString& field, std::int64_t nullValue) const;
    std::int64_t getBigIntFieldIndex(int field, std::int64_t nullValue) const;
    std::int64_t getRealBigIntField(const QString& field, std::int64_t nullValue) const;
    std::int64_t getRealBigIntFieldIndex(int field, std::int64_t nullValue) const;
    // The column as a double; the null value for SQL NULL.
    double getFloatField(const QString& field, double nullValue) const;
    double getFloatFieldIndex(int field, double nullValue) const;
    // The column's text; for SQL NULL the null value, a blank null value counting as "".
    QString getStringField(const QString& field, const QString& nullValue) const;
    QString getStringFieldIndex(int field, const QString& nullValue) const;

private:
    YbCppSQLite3Query m_query;
};
