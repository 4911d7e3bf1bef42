// The statement builder's steps: they collect a statement's parts in the object.
#include "foundation_sdk/db/ZEBDatabaseInternal.h"

#include "foundation/db/SqlLike.h"

#include "platform/SoftAssert.h"

#include <QSet>

#include <tuple>
#include <utility>

namespace {

const QString kAndJoiner = QStringLiteral("AND");
const QString kOrJoiner = QStringLiteral("OR");

bool isComparisonOperator(const QString& expr)
{
    static const QSet<QString> operators = {
        QStringLiteral("="),  QStringLiteral("=="), QStringLiteral("!="), QStringLiteral("<>"),
        QStringLiteral("<"),  QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">="),
        QStringLiteral("IS"), QStringLiteral("IS NOT")};
    return operators.contains(expr.trimmed().toUpper());
}

bool isMissingOrNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

QVariantList ZEBDatabaseInternal::flattened(const QVariantList& values)
{
    QVariantList flat;
    for (const QVariant& value : values) {
        if (value.typeId() == QMetaType::QVariantList)
            flat += value.toList();
        else
            flat.append(value);
    }
    return flat;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::field(const QString& name, const QString& type, quint64 size)
{
    if (!database() || name.isEmpty() || !TV_ASSERT(isIdentifier(name)) || !TV_ASSERT(type.isEmpty() || isIdentifier(type)))
        return *this;
    for (qsizetype i = 0; i < m_field.size(); ++i) {
        QVariantMap declared = m_field[i];
        if (declared.value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!type.isEmpty())
            declared.insert(QStringLiteral("type"), type);
        if (size != 0)
            declared.insert(QStringLiteral("size"), size);
        // The marks that follow apply to this column: it becomes the last declared one (the
        // creation text sorts the columns anyway).
        m_field.removeAt(i);
        m_field.append(declared);
        return *this;
    }
    m_field.append(QVariantMap{{QStringLiteral("name"), name},
                               {QStringLiteral("type"), type.isEmpty() ? QStringLiteral("INT") : type},
                               {QStringLiteral("size"), size}});
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::markLastField(const QString& mark, const QVariant& value)
{
    if (database() && !m_field.isEmpty())
        m_field.last().insert(mark, value);
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::unsignedType() { return markLastField(QStringLiteral("unsigned"), 1); }
ZEBDatabaseInternal& ZEBDatabaseInternal::notNull() { return markLastField(QStringLiteral("notNull"), 1); }
ZEBDatabaseInternal& ZEBDatabaseInternal::primaryKey() { return markLastField(QStringLiteral("primaryKey"), 1); }
ZEBDatabaseInternal& ZEBDatabaseInternal::primaryKeyUnion() { return markLastField(QStringLiteral("primaryKeyUnion"), 1); }
ZEBDatabaseInternal& ZEBDatabaseInternal::autoIncrement() { return markLastField(QStringLiteral("autoIncrement"), 1); }
ZEBDatabaseInternal& ZEBDatabaseInternal::unique() { return markLastField(QStringLiteral("unique"), 1); }

ZEBDatabaseInternal& ZEBDatabaseInternal::defaultValue(const QVariant& value)
{
    return markLastField(QStringLiteral("default"), isMissingOrNull(value) ? QVariant::fromValue(nullptr) : value);
}

ZEBDatabaseInternal& ZEBDatabaseInternal::selectDefault(const QString& columns)
{
    if (!database() || columns.isEmpty())
        return *this;
    const QStringList parts = columns.split(u',', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!TV_ASSERT(part.trimmed() == u"*" || isIdentifier(part.trimmed())))
            return *this;
    }
    m_select += parts;
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::addAggregate(const QString& function, const QString& column,
                                                       const QString& alias)
{
    if (!database() || column.isEmpty() || !TV_ASSERT(isIdentifier(column) || column == u"*")
        || !TV_ASSERT(alias.trimmed().isEmpty() || isIdentifier(alias)))
        return *this;
    QString entry = function + u'(' + column + u')';
    if (!alias.trimmed().isEmpty())
        entry += QStringLiteral(" AS ") + alias;
    m_select.append(entry);
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::selectMax(const QString& column, const QString& alias) { return addAggregate(QStringLiteral("MAX"), column, alias); }
ZEBDatabaseInternal& ZEBDatabaseInternal::selectMin(const QString& column, const QString& alias) { return addAggregate(QStringLiteral("MIN"), column, alias); }
ZEBDatabaseInternal& ZEBDatabaseInternal::selectAvg(const QString& column, const QString& alias) { return addAggregate(QStringLiteral("AVG"), column, alias); }
ZEBDatabaseInternal& ZEBDatabaseInternal::selectSum(const QString& column, const QString& alias) { return addAggregate(QStringLiteral("SUM"), column, alias); }

ZEBDatabaseInternal& ZEBDatabaseInternal::distinct(bool isDistinct)
{
    if (database())
        m_distinct = isDistinct;
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::addCondition(const QString& joiner, const QString& column,
                                                       const QString& expr, const QVariant& value)
{
    if (!database() || column.isEmpty() || !TV_ASSERT(isIdentifier(column)) || !TV_ASSERT(isComparisonOperator(expr)))
        return *this;
    const QString prefix = m_where.isEmpty() ? QString() : joiner;
    if (isMissingOrNull(value)) {
        m_where.append({prefix + u' ' + column + QStringLiteral(" IS NULL"), {}});
        return *this;
    }
    m_where.append({prefix + u' ' + column + u' ' + expr + QStringLiteral(" ?"), {value}});
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::where(const QString& column, const QVariant& value) { return addCondition(kAndJoiner, column, QStringLiteral("="), value); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orWhere(const QString& column, const QVariant& value) { return addCondition(kOrJoiner, column, QStringLiteral("="), value); }
ZEBDatabaseInternal& ZEBDatabaseInternal::where(const QString& column, const QString& expr, const QVariant& value) { return addCondition(kAndJoiner, column, expr, value); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orWhere(const QString& column, const QString& expr, const QVariant& value) { return addCondition(kOrJoiner, column, expr, value); }

ZEBDatabaseInternal& ZEBDatabaseInternal::addMembership(const QString& joiner, const QString& column, bool inverted,
                                                        const QVariantList& values)
{
    if (!database() || column.isEmpty() || values.isEmpty() || !TV_ASSERT(isIdentifier(column)))
        return *this;
    QString text = m_where.isEmpty() ? QString() : joiner + u' ';
    text += column + (inverted ? QStringLiteral(" NOT") : QString()) + QStringLiteral(" IN (");
    QStringList placeholders;
    for (qsizetype i = 0; i < values.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    text += placeholders.join(QStringLiteral(", ")) + u')';
    m_where.append({text, values});
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::whereIn(const QString& column, const QVariantList& values) { return addMembership(kAndJoiner, column, false, values); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orWhereIn(const QString& column, const QVariantList& values) { return addMembership(kOrJoiner, column, false, values); }
ZEBDatabaseInternal& ZEBDatabaseInternal::whereNotIn(const QString& column, const QVariantList& values) { return addMembership(kAndJoiner, column, true, values); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orWhereNotIn(const QString& column, const QVariantList& values) { return addMembership(kOrJoiner, column, true, values); }

ZEBDatabaseInternal& ZEBDatabaseInternal::addPattern(const QString& joiner, const QString& column, bool inverted,
                                                     const QString& match)
{
    if (!database() || column.isEmpty() || match.isNull() || !TV_ASSERT(isIdentifier(column)))
        return *this;
    QString text = m_like.isEmpty() ? QString() : joiner;
    text += u' ' + column + (inverted ? QStringLiteral(" NOT") : QString()) + QStringLiteral(" LIKE ? ESCAPE '/'");
    m_like.append({text, {sqllike::containing(match, u'/')}});
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::like(const QString& column, const QString& match) { return addPattern(kAndJoiner, column, false, match); }
ZEBDatabaseInternal& ZEBDatabaseInternal::notLike(const QString& column, const QString& match) { return addPattern(kAndJoiner, column, true, match); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orLike(const QString& column, const QString& match) { return addPattern(kOrJoiner, column, false, match); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orNotLike(const QString& column, const QString& match) { return addPattern(kOrJoiner, column, true, match); }

ZEBDatabaseInternal& ZEBDatabaseInternal::addHaving(const QString& joiner, const QString& column, const QVariant& value)
{
    if (!database() || column.isEmpty() || !value.isValid() || !TV_ASSERT(isIdentifier(column)))
        return *this;
    m_having.append({column, value, joiner});
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::having(const QString& column, const QVariant& value) { return addHaving(kAndJoiner, column, value); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orHaving(const QString& column, const QVariant& value) { return addHaving(kOrJoiner, column, value); }

ZEBDatabaseInternal& ZEBDatabaseInternal::groupBy(const QString& column)
{
    if (database() && !column.isEmpty() && TV_ASSERT(isIdentifier(column)))
        m_groupby.append(column);
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::orderBy(const QString& column, const QString& direction)
{
    if (!database() || column.isEmpty() || direction.isEmpty() || !TV_ASSERT(isIdentifier(column)))
        return *this;
    const QString upper = direction.trimmed().toUpper();
    if (!TV_ASSERT(upper == u"ASC" || upper == u"DESC"))
        return *this;
    m_orderby.append({column, upper});
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::orderAscendBy(const QString& column) { return orderBy(column, QStringLiteral("ASC")); }
ZEBDatabaseInternal& ZEBDatabaseInternal::orderDescendBy(const QString& column) { return orderBy(column, QStringLiteral("DESC")); }

ZEBDatabaseInternal& ZEBDatabaseInternal::orderRandomBy(const QString& column)
{
    if (database() && !column.isEmpty())
        m_orderby.append({QStringLiteral("random()"), QString()});
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::limit(quint64 value)
{
    if (database())
        m_limit = value;
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::offset(quint64 value)
{
    if (database())
        m_offset = value;
    return *this;
}

ZEBDatabaseInternal& ZEBDatabaseInternal::set(const QString& column, const QVariant& value)
{
    if (!database() || column.isEmpty() || !value.isValid() || !TV_ASSERT(isIdentifier(column)))
        return *this;
    m_set.insert(column, value);
    return *this;
}

void ZEBDatabaseInternal::internalResetCreate()
{
    m_field.clear();
    m_index.clear();
}

void ZEBDatabaseInternal::internalResetSelect()
{
    m_select.clear();
    m_where.clear();
    m_like.clear();
    m_groupby.clear();
    m_having.clear();
    m_orderby.clear();
    m_distinct = false;
    m_limit = 0;
    m_offset = 0;
}

void ZEBDatabaseInternal::internalResetWrite()
{
    m_set.clear();
    m_where.clear();
    m_like.clear();
    m_orderby.clear();
    m_limit = 0;
}

void ZEBDatabaseInternal::internalResetResult()
{
    m_resultArray.clear();
    m_resultRecords.clear();
    m_resultCount = 0;
}

ZEBDatabaseInternal::Statement ZEBDatabaseInternal::compileAside(const std::function<Statement()>& compile)
{
    // The parts queries and writes are built of; a table declaration is never compiled aside.
    const auto parts = [this] {
        return std::tie(m_select, m_where, m_like, m_groupby, m_having, m_orderby, m_set, m_distinct, m_limit, m_offset);
    };
    auto begun = std::apply(
        [](auto&... part) { return std::make_tuple(std::exchange(part, std::remove_reference_t<decltype(part)>{})...); },
        parts());
    Statement compiled = compile();
    parts() = std::move(begun);
    return compiled;
}
