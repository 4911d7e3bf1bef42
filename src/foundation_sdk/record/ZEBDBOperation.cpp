// Building and assembling the statements of a query operation.
#include "foundation_sdk/record/ZEBDBOperation.h"

#include "foundation/db/SqlLike.h"

#include "platform/SoftAssert.h"

#include <algorithm>

namespace {

const QString kAscendingWord = QStringLiteral("ASC");
const QString kDescendingWord = QStringLiteral("DESC");

bool isColumnName(const QString& key)
{
    return TV_ASSERT(ZEBDatabaseInternal::isIdentifier(key));
}

} // namespace

void ZEBDBOperation::setSqlQuery(const QString& sql, const QVariantList& values)
{
    m_sqlQuery = {sql, sql.isNull() ? QVariantList() : values};
}

void ZEBDBOperation::addComparison(const QString& key, const QString& op, const QVariant& value)
{
    if (!isColumnName(key))
        return;
    // A missing value binds NULL: an equality with it matches no row.
    m_where.append({u' ' + key + u' ' + op + QStringLiteral(" ?"),
                    {value.isValid() ? value : QVariant::fromValue(nullptr)}});
}

void ZEBDBOperation::whereKeyEqualeTo(const QString& key, const QVariant& value) { addComparison(key, QStringLiteral("="), value); }
void ZEBDBOperation::whereKeyNotEqualeTo(const QString& key, const QVariant& value) { addComparison(key, QStringLiteral("!="), value); }
void ZEBDBOperation::whereKeyGreaterThan(const QString& key, const QVariant& value) { addComparison(key, QStringLiteral(">"), value); }
void ZEBDBOperation::whereKeyGreaterThanOrEqualTo(const QString& key, const QVariant& value) { addComparison(key, QStringLiteral(">="), value); }
void ZEBDBOperation::whereKeyLessThan(const QString& key, const QVariant& value) { addComparison(key, QStringLiteral("<"), value); }
void ZEBDBOperation::whereKeyLessThanOrEqualTo(const QString& key, const QVariant& value) { addComparison(key, QStringLiteral("<="), value); }

void ZEBDBOperation::addMembership(const QString& key, bool inverted, const QVariantList& values)
{
    if (!isColumnName(key))
        return;
    QString text = u' ' + key + (inverted ? QStringLiteral(" NOT IN (") : QStringLiteral("  IN ("));
    for (qsizetype i = 0; i < values.size(); ++i)
        text += i == 0 ? QStringLiteral(" ? ") : QStringLiteral(",? ");
    m_where.append({text + u')', values});
}

void ZEBDBOperation::whereKeyContainedIn(const QString& key, const QVariantList& values) { addMembership(key, false, values); }
void ZEBDBOperation::whereKeyNotContainedIn(const QString& key, const QVariantList& values) { addMembership(key, true, values); }

void ZEBDBOperation::addSubquery(const QString& key, const QString& op, ZEBDBOperation& query)
{
    if (!isColumnName(key))
        return;
    const Sql sub = query.assembleQuerySql();
    m_where.append({key + QStringLiteral("  ") + op + QStringLiteral(" ( ") + sub.text + QStringLiteral(" ) "),
                    sub.values});
}

void ZEBDBOperation::whereKeyMatchesQuery(const QString& key, ZEBDBOperation& query) { addSubquery(key, QStringLiteral("="), query); }
void ZEBDBOperation::whereKeyNotMatchesQuery(const QString& key, ZEBDBOperation& query) { addSubquery(key, QStringLiteral("!="), query); }

void ZEBDBOperation::whereKeyHasPrefix(const QString& key, const QString& prefix)
{
    if (!isColumnName(key) || prefix.isNull())
        return;
    m_like.append({u' ' + key + QStringLiteral(" LIKE ? ESCAPE '/'"), {QVariant(sqllike::escaped(prefix, u'/') + u'%')}});
}

void ZEBDBOperation::orQueryWithSubqueries(const QList<std::shared_ptr<ZEBDBOperation>>& queries)
{
    Fragment fragment{QStringLiteral("("), {}};
    for (qsizetype i = 0; i < queries.size(); ++i) {
        if (i > 0)
            fragment.text += QStringLiteral(" OR ");
        fragment.text += u'(';
        const QList<Fragment>& conditions = queries[i]->m_where;
        for (qsizetype j = 0; j < conditions.size(); ++j) {
            fragment.text += j == 0 ? QString(u' ' + conditions[j].text + u' ') : QString(QStringLiteral(" AND ") + conditions[j].text);
            fragment.values += conditions[j].values;
        }
        fragment.text += u')';
    }
    fragment.text += u')';
    m_where.append(fragment);
}

void ZEBDBOperation::orderByAscending(const QString& key)
{
    m_orderby[kAscendingWord] = key.isEmpty() || !isColumnName(key) ? QStringList() : QStringList{key};
}

void ZEBDBOperation::orderByDescending(const QString& key)
{
    m_orderby[kDescendingWord] = key.isEmpty() || !isColumnName(key) ? QStringList() : QStringList{key};
}

void ZEBDBOperation::addAscendingOrder(const QString& key)
{
    if (!key.isEmpty() && isColumnName(key))
        m_orderby[kAscendingWord].append(key);
}

void ZEBDBOperation::addDescendingOrder(const QString& key)
{
    if (!key.isEmpty() && isColumnName(key))
        m_orderby[kDescendingWord].append(key);
}

void ZEBDBOperation::setSelectKeys(const QStringList& keys)
{
    for (const QString& key : keys) {
        if (!isColumnName(key))
            return;
    }
    m_selectedKey = keys;
}

void ZEBDBOperation::setKeyValue(const QString& key, const QVariant& value)
{
    if (isColumnName(key))
        m_set.append({u' ' + key + QStringLiteral(" = ? "), {value.isValid() ? value : QVariant::fromValue(nullptr)}});
}

void ZEBDBOperation::appendWhere(Sql& sql, bool withOrWhere) const
{
    const bool orWhere = withOrWhere && !m_orwhere.isEmpty();
    if (m_where.isEmpty() && m_like.isEmpty() && !orWhere)
        return;
    sql.text += QStringLiteral(" WHERE ");
    bool first = true;
    for (const QList<Fragment>* list : {&m_where, &m_like}) {
        for (const Fragment& fragment : *list) {
            sql.text += first ? QString(fragment.text + u' ') : QString(QStringLiteral(" AND ") + fragment.text);
            sql.values += fragment.values;
            first = false;
        }
    }
    if (!orWhere)
        return;
    QStringList alternatives;
    for (const Fragment& fragment : m_orwhere) {
        alternatives.append(fragment.text);
        sql.values += fragment.values;
    }
    const QString joined = u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
    sql.text += first ? QString(joined + u' ') : QString(QStringLiteral(" AND ") + joined + u' ');
}

QString ZEBDBOperation::groupText() const
{
    return m_groupby.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + m_groupby.join(QStringLiteral(", "));
}

ZEBDBOperation::Sql ZEBDBOperation::assembleQuerySql()
{
    if (!m_sqlQuery.text.isNull())
        return m_sqlQuery;
    if (!TV_ASSERT(ZEBDatabaseInternal::isIdentifier(m_tableName)))
        return {};
    Sql sql{m_distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT "), {}};
    std::stable_sort(m_selectedKey.begin(), m_selectedKey.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    sql.text += m_selectedKey.isEmpty() ? QStringLiteral("*") : m_selectedKey.join(QStringLiteral(", "));
    sql.text += QStringLiteral(" FROM ") + m_tableName;
    appendWhere(sql, true);
    sql.text += groupText();
    QStringList orders;
    for (const QString& column : m_orderby.value(kAscendingWord))
        orders.append(column + u' ' + kAscendingWord);
    for (const QString& column : m_orderby.value(kDescendingWord))
        orders.append(column + u' ' + kDescendingWord);
    if (!orders.isEmpty())
        sql.text += QStringLiteral(" ORDER BY ") + orders.join(QStringLiteral(", "));
    if (m_limit != 0)
        sql.text += QStringLiteral(" LIMIT %1").arg(m_limit);
    m_sqlQuery = sql;
    return sql;
}

ZEBDBOperation::Sql ZEBDBOperation::assembleCountSql() const
{
    if (!TV_ASSERT(ZEBDatabaseInternal::isIdentifier(m_tableName)))
        return {};
    Sql sql{QStringLiteral("SELECT  COUNT(*) AS numrows  FROM ") + m_tableName, {}};
    appendWhere(sql, false);
    sql.text += groupText();
    return sql;
}

ZEBDBOperation::Sql ZEBDBOperation::assembleUpdateSql() const
{
    if (!TV_ASSERT(ZEBDatabaseInternal::isIdentifier(m_tableName)))
        return {};
    Sql sql{QStringLiteral(" UPDATE %1 SET").arg(m_tableName), {}};
    for (qsizetype i = 0; i < m_set.size(); ++i) {
        sql.text += i == 0 ? QString(u' ' + m_set[i].text + u' ') : QString(QStringLiteral(" ,") + m_set[i].text);
        sql.values += m_set[i].values;
    }
    appendWhere(sql, true);
    return sql;
}

ZEBDBOperation::Sql ZEBDBOperation::assembleDeleteSql() const
{
    if (!TV_ASSERT(ZEBDatabaseInternal::isIdentifier(m_tableName)))
        return {};
    Sql sql{QStringLiteral(" DELETE from %1").arg(m_tableName), {}};
    appendWhere(sql, true);
    return sql;
}
