#include "foundation_sdk/network/ZEBBindArgumentHTTPRequestSerializer.h"

#include "foundation_sdk/category/ZEBStringHelper.h"
#include "foundation_sdk/network/ZEBQueryStringPair.h"

#include <QMap>

namespace {

struct GlobalArguments {
    std::mutex lock;
    QVariantMap arguments; // guarded by lock
};

GlobalArguments& globalArguments()
{
    static GlobalArguments globals;
    return globals;
}

QVariantMap globalArgumentsSnapshot()
{
    GlobalArguments& globals = globalArguments();
    std::lock_guard lock(globals.lock);
    return globals.arguments;
}

QString placeholderFor(const QString& name)
{
    return QStringLiteral("${") + name + u'}';
}

void replacePlaceholders(const QVariantMap& arguments, QString& URLString, QStringList& values)
{
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        const QString placeholder = placeholderFor(it.key());
        const QString text = it.value().toString();
        URLString.replace(placeholder, text);
        const qsizetype at = values.indexOf(placeholder);
        if (at >= 0)
            values[at] = text;
    }
}

} // namespace

ZEBBindArgumentHTTPRequestSerializer::ZEBBindArgumentHTTPRequestSerializer() = default;

std::shared_ptr<ZEBBindArgumentHTTPRequestSerializer>
ZEBBindArgumentHTTPRequestSerializer::serializerWithSerializer(Ptr serializer)
{
    auto made = std::make_shared<ZEBBindArgumentHTTPRequestSerializer>();
    made->setSerializer(std::move(serializer));
    return made;
}

ZEBHTTPRequestSerializer::Ptr ZEBBindArgumentHTTPRequestSerializer::serializer() const
{
    std::lock_guard lock(m_lock);
    return m_serializer;
}

void ZEBBindArgumentHTTPRequestSerializer::setSerializer(Ptr serializer)
{
    std::lock_guard lock(m_lock);
    m_serializer = std::move(serializer);
}

platform::Result<HTTPRequest> ZEBBindArgumentHTTPRequestSerializer::requestWithMethod(const QString& method,
                                                                                     const QString& URLString,
                                                                                     const QVariant& parameters) const
{
    const QString rewritten = handleURLString(URLString);
    if (const Ptr inner = serializer())
        return inner->requestWithMethod(method, rewritten, parameters);
    return ZEBHTTPRequestSerializer::requestWithMethod(method, rewritten, parameters);
}

std::shared_ptr<ZEBHTTPRequestSerializer> ZEBBindArgumentHTTPRequestSerializer::copy() const
{
    return serializerWithSerializer(serializer());
}

QString ZEBBindArgumentHTTPRequestSerializer::handleURLString(const QString& URLString) const
{
    std::lock_guard lock(m_lock);
    QString url = URLString;
    QStringList keys;
    QStringList values;
    if (!m_bindArgumentsDictionary.isEmpty()) {
        const QStringList parts = url.split(u'?');
        if (parts.size() >= 2) {
            url = parts[0];
            for (const QString& item : parts[1].split(u'&')) {
                const QStringList pieces = item.split(u'=');
                if (pieces.size() != 2)
                    continue; // "flag" and "k=v=w" are dropped
                keys.append(pieces[0]);
                values.append(pieces[1]);
            }
        }
    }
    url = replaceArguments(url, keys, values);
    return groupURIWithURL(url, keys, values);
}

QString ZEBBindArgumentHTTPRequestSerializer::replaceArguments(const QString& URLString, const QStringList&,
                                                               QStringList& values) const
{
    QString url = URLString;
    {
        std::lock_guard lock(m_lock);
        replacePlaceholders(m_bindArgumentsDictionary, url, values);
    }
    // Instance arguments came first, so they win over global ones of the same name.
    replacePlaceholders(globalArgumentsSnapshot(), url, values);
    url.remove(m_regularExpression);
    return url;
}

QString ZEBBindArgumentHTTPRequestSerializer::groupURIWithURL(const QString& URLString, const QStringList& keys,
                                                              const QStringList& values) const
{
    if (zeb_stringIsEmpty(URLString))
        return {};
    if (keys.size() != values.size())
        return URLString;
    QVariantMap query;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QString value = values[i];
        value.remove(m_regularExpression);
        if (!zeb_stringIsEmpty(value))
            query.insert(keys[i], value);
    }
    QStringList encoded;
    for (const ZEBQueryStringPair& pair : zeb_queryStringPairsFromKeyAndValue(QString(), query))
        encoded.append(pair.URLEncodedStringValue());
    QString result = URLString;
    const QString queryText = encoded.join(u'&');
    if (!queryText.isEmpty())
        result += u'?' + queryText;
    if (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

void ZEBBindArgumentHTTPRequestSerializer::bindArgument(const QString& name, const QVariant& value)
{
    if (name.isNull() || !value.isValid())
        return;
    std::lock_guard lock(m_lock);
    m_bindArgumentsDictionary.insert(name, value);
}

void ZEBBindArgumentHTTPRequestSerializer::bindArguments(const QVariantMap& arguments)
{
    std::lock_guard lock(m_lock);
    m_bindArgumentsDictionary.insert(arguments);
}

void ZEBBindArgumentHTTPRequestSerializer::unBindArgument(const QString& name)
{
    std::lock_guard lock(m_lock);
    m_bindArgumentsDictionary.remove(name);
}

void ZEBBindArgumentHTTPRequestSerializer::unBindArguments(const QStringList& names)
{
    std::lock_guard lock(m_lock);
    for (const QString& name : names)
        m_bindArgumentsDictionary.remove(name);
}

void ZEBBindArgumentHTTPRequestSerializer::unBindAllArguments()
{
    std::lock_guard lock(m_lock);
    m_bindArgumentsDictionary.clear();
}

void ZEBBindArgumentHTTPRequestSerializer::bindGlobalArgument(const QString& name, const QVariant& value)
{
    if (name.isNull() || !value.isValid())
        return;
    GlobalArguments& globals = globalArguments();
    std::lock_guard lock(globals.lock);
    globals.arguments.insert(name, value);
}

void ZEBBindArgumentHTTPRequestSerializer::bindGlobalArguments(const QVariantMap& arguments)
{
    GlobalArguments& globals = globalArguments();
    std::lock_guard lock(globals.lock);
    globals.arguments.insert(arguments);
}

void ZEBBindArgumentHTTPRequestSerializer::unBindGlobalArgument(const QString& name)
{
    GlobalArguments& globals = globalArguments();
    std::lock_guard lock(globals.lock);
    globals.arguments.remove(name);
}

void ZEBBindArgumentHTTPRequestSerializer::unBindGlobalArguments(const QStringList& names)
{
    GlobalArguments& globals = globalArguments();
    std::lock_guard lock(globals.lock);
    for (const QString& name : names)
        globals.arguments.remove(name);
}

void ZEBBindArgumentHTTPRequestSerializer::unBindAllGlobalArguments()
{
    GlobalArguments& globals = globalArguments();
    std::lock_guard lock(globals.lock);
    globals.arguments.clear();
}
