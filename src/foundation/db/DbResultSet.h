#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace dbdetail {
class StatementHandle;
}

// The rows of one query, read forward: while (rows.next()) { rows.text(0) ... }.
//
// next() answers false at the end and on an error; status() then tells which. Column reads
// are valid only after next() answered true. A result set belongs to the connection's queue
// and must not outlive the connection.
class DbResultSet {
public:
    DbResultSet() = default;
    explicit DbResultSet(std::shared_ptr<dbdetail::StatementHandle> statement);
    ~DbResultSet();
    DbResultSet(DbResultSet&& other) noexcept;
    DbResultSet& operator=(DbResultSet&& other) noexcept;
    DbResultSet(const DbResultSet&) = delete;
    DbResultSet& operator=(const DbResultSet&) = delete;

    bool next();
    // The error that ended the rows early, if any.
    platform::Status status() const;

    int columnCount() const;
    QString columnName(int column) const;
    // The index of a column by name (case-insensitive, as SQL names are); -1 when none.
    int columnIndex(const QString& name) const;

    bool isNull(int column) const;
    // The value in its stored type: qint64, double, QString, QByteArray, or a null QVariant
    // (QVariant::fromValue(nullptr)) for NULL.
    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    QString text(int column) const;
    QString text(const QString& column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QByteArray blob(int column) const;

    // Ends the reading early and frees the statement for reuse.
    void close();

private:
    bool hasRow() const;
    // On a row, and the column one of its columns.
    bool hasColumn(int column) const;

    std::shared_ptr<dbdetail::StatementHandle> m_statement;
    bool m_onRow = false;
    std::optional<platform::Error> m_error;
};
