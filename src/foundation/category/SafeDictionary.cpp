#include "foundation/category/SafeDictionary.h"

#include "platform/Log.h"
#include "platform/NumberObject.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

QString callerText(const foundation::SourceLocation& caller)
{
    return zq_stringByCallstackSymbols(zq_parentCallerArray(caller));
}

// The name a function is known by in a log line: its own name without return type, scope
// and parameters ("QVariant Foo::bar(int)" gives "bar"). clang spells an unnamed namespace
// "(anonymous namespace)", whose parenthesis is not the parameter list's: GCC's "{anonymous}".
QString bareFunctionName(const char* signature)
{
    QString name = QString::fromUtf8(signature).replace(QStringLiteral("(anonymous namespace)"),
                                                        QStringLiteral("{anonymous}"));
    const qsizetype parenthesis = name.indexOf(QLatin1Char('('));
    if (parenthesis >= 0)
        name.truncate(parenthesis);
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    if (scope >= 0)
        name = name.mid(scope + 2);
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        name = name.mid(blank + 1);
    return name;
}

QVariant safeObjectWithCaller(const QVariantMap& dictionary, const QString& key,
                              const foundation::SourceLocation& caller)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.constEnd())
        return {};
    if (isNullObject(*it)) {
        LOG_ERROR(u"<:%p %@%@> call:%@ occur NSNull object", quintptr(&dictionary), "safeObjectForKey:", key,
                  callerText(caller));
        return {};
    }
    return *it;
}

} // namespace

bool isNullObject(const QVariant& value)
{
    return value.typeId() == QMetaType::Nullptr;
}

bool containObject(const QVariantMap& dictionary, const QString& key)
{
    return dictionary.contains(key);
}

QVariant safeObjectForKey(const QVariantMap& dictionary, const QString& key, foundation::SourceLocation caller)
{
    return safeObjectWithCaller(dictionary, key, caller);
}

QVariant zq_safeNumberObjectForKey(const QVariantMap& dictionary, const QString& key, foundation::SourceLocation caller)
{
    const QVariant value = safeObjectWithCaller(dictionary, key, caller);
    if (platform::isNumberObject(value))
        return value;
    if (value.typeId() != QMetaType::QString)
        return {};
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$)"));
    const QString text = value.toString();
    if (!decimal.match(text).hasMatch())
        return {};
    bool whole = false;
    const qlonglong integer = text.trimmed().toLongLong(&whole);
    if (whole)
        return integer;
    return QLocale::c().toDouble(text.trimmed());
}

QString zq_safeStringObjectForKey(const QVariantMap& dictionary, const QString& key, foundation::SourceLocation caller)
{
    const QVariant value = safeObjectWithCaller(dictionary, key, caller);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (!platform::isNumberObject(value))
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // Up to three fraction digits, as a decimal formatter writes them; never grouped.
        QString text = QLocale::c().toString(value.toDouble(), 'f', 3);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
    }
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
        return QString::number(value.toULongLong());
    return QString::number(value.toLongLong());
}

QVariant getValue(const QVariantMap& dictionary, const QString& key, foundation::SourceLocation caller)
{
    const QVariant value = safeObjectWithCaller(dictionary, key, caller);
    return value.isValid() ? value : QVariant(QString());
}

std::int32_t nullIntValue()
{
    LOG_INFO(u"NSNull_Int");
    return 0;
}

QStringList zq_parentCallerArray(foundation::SourceLocation caller)
{
    return {QStringLiteral("2"), QCoreApplication::applicationName(), QStringLiteral("0x0"),
            QFileInfo(QString::fromUtf8(caller.file_name())).completeBaseName(),
            bareFunctionName(caller.function_name()), QString::number(caller.line())};
}

QString zq_stringByCallstackSymbols(const QStringList& pieces)
{
    if (pieces.size() <= 5)
        return QString();
    return QStringLiteral("[%1 %2]:%3").arg(pieces[3], pieces[4], pieces[5]);
}
