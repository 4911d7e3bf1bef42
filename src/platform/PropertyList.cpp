#include "platform/PropertyList.h"

#include "platform/detail/BinaryPlistKeys.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace platform {

namespace {

// Seconds from the Unix epoch to the property-list epoch, 2001-01-01 00:00:00 UTC.
constexpr qint64 kPlistEpochOffsetSeconds = 978307200;
// Nesting deeper than this is no configuration file; refusing it keeps the stack safe.
constexpr int kMaxDepth = 256;

// Division rounding towards the earlier instant, for times before an epoch.
qint64 floorDivide(qint64 value, qint64 divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

Error malformed(const QString& reason)
{
    return Error::make(PropertyList::kErrorDomain, PropertyList::Malformed,
                       QStringLiteral("The property list could not be read."), reason);
}

Error unsupported(const QString& reason)
{
    return Error::make(PropertyList::kErrorDomain, PropertyList::UnsupportedValue,
                       QStringLiteral("The value cannot be stored in a property list."), reason);
}

// libplist keeps one integer type; whether a value above the signed range was written as a
// large unsigned number or as a negative one shows only in its XML form.
bool isLargeUnsigned(plist_t node)
{
    PlistNode copy(plist_copy(node));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(copy.get()), &xml, &length);
    if (!xml)
        return false;
    const bool negative = QByteArray::fromRawData(xml, qsizetype(length)).contains("<integer>-");
    plist_to_xml_free(xml);
    return !negative;
}

Result<QVariant> toVariant(plist_t node, int depth)
{
    if (depth > kMaxDepth)
        return malformed(QStringLiteral("nested too deeply"));
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            const QString name = QString::fromUtf8(key);
            std::free(key);
            Result<QVariant> value = toVariant(item, depth + 1);
            if (!value) {
                std::free(it);
                return value;
            }
            map.insert(name, std::move(value).value());
        }
        std::free(it);
        return QVariant(map);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        list.reserve(qsizetype(size));
        for (uint32_t i = 0; i < size; ++i) {
            Result<QVariant> value = toVariant(plist_array_get_item(node, i), depth + 1);
            if (!value)
                return value;
            list.append(std::move(value).value());
        }
        return QVariant(list);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(text, qsizetype(length)));
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        if (value > uint64_t(std::numeric_limits<qint64>::max()) && isLargeUnsigned(node))
            return QVariant(qulonglong(value));
        return QVariant(qlonglong(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // libplist splits a binary date before 2001 into whole seconds towards zero and a
        // fraction without its sign: the instant lies that fraction below the seconds.
        const qint64 fraction = seconds < 0 ? -qint64(microseconds) : qint64(microseconds);
        const qint64 msecs = floorDivide((qint64(seconds) + kPlistEpochOffsetSeconds) * 1000000 + fraction, 1000);
        return QVariant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(bytes, qsizetype(length)));
    }
    case PLIST_KEY:
    case PLIST_UID:
    case PLIST_NONE:
        break;
    }
    return malformed(QStringLiteral("a value of a kind this application does not read"));
}

// A plist integer of more than 63 bits, which libplist's API cannot make directly: parsed from
// its XML form, which libplist marks as unsigned.
plist_t newLargeUnsigned(qulonglong value)
{
    const QByteArray xml = "<plist version=\"1.0\"><integer>" + QByteArray::number(value) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &node);
    return node;
}

Result<PlistNode> toNode(const QVariant& value, int depth);

// libplist takes texts as C strings, which would end a text at its first NUL.
bool holdsNul(const QString& text)
{
    return text.contains(QChar(u'\0'));
}

Error textWithNul()
{
    return unsupported(QStringLiteral("a text holding a NUL character"));
}

Result<PlistNode> mapToNode(const QVariantMap& map, int depth)
{
    PlistNode dict(plist_new_dict());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (holdsNul(it.key()))
            return textWithNul();
        Result<PlistNode> item = toNode(it.value(), depth + 1);
        if (!item)
            return item.error();
        plist_dict_set_item(static_cast<plist_t>(dict.get()), it.key().toUtf8().constData(), item.value().release());
    }
    return dict;
}

Result<PlistNode> listToNode(const QVariantList& list, int depth)
{
    PlistNode array(plist_new_array());
    for (const QVariant& element : list) {
        Result<PlistNode> item = toNode(element, depth + 1);
        if (!item)
            return item.error();
        plist_array_append_item(static_cast<plist_t>(array.get()), item.value().release());
    }
    return array;
}

Result<PlistNode> toNode(const QVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return unsupported(QStringLiteral("nested too deeply"));
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return mapToNode(value.toMap(), depth);
    case QMetaType::QVariantHash: {
        // Through a map, so the keys are written in a stable order.
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return mapToNode(map, depth);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return listToNode(value.toList(), depth);
    case QMetaType::QString: {
        const QString text = value.toString();
        if (holdsNul(text))
            return textWithNul();
        return PlistNode(plist_new_string(text.toUtf8().constData()));
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return PlistNode(plist_new_data(bytes.constData(), uint64_t(bytes.size())));
    }
    case QMetaType::Bool:
        return PlistNode(plist_new_bool(value.toBool() ? 1 : 0));
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Negative numbers travel in two's complement, which plists read back as signed.
        return PlistNode(plist_new_uint(uint64_t(value.toLongLong())));
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        if (n <= qulonglong(std::numeric_limits<qint64>::max()))
            return PlistNode(plist_new_uint(n));
        if (plist_t node = newLargeUnsigned(n))
            return PlistNode(node);
        return unsupported(QStringLiteral("an unsigned integer libplist could not make"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return PlistNode(plist_new_real(value.toDouble()));
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        if (!time.isValid())
            return unsupported(QStringLiteral("an invalid date"));
        const qint64 msecs = time.toMSecsSinceEpoch() - kPlistEpochOffsetSeconds * 1000;
        const qint64 seconds = floorDivide(msecs, 1000);
        if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
            return unsupported(QStringLiteral("a date outside the years 1933 to 2069"));
        return PlistNode(plist_new_date(int32_t(seconds), int32_t((msecs - seconds * 1000) * 1000)));
    }
    default:
        break;
    }
    return unsupported(value.isValid() ? QStringLiteral("a value of type %1").arg(QString::fromLatin1(value.typeName()))
                                       : QStringLiteral("an empty value"));
}

} // namespace

Result<QVariant> PropertyList::fromData(const QByteArray& data)
{
    if (data.isEmpty())
        return malformed(QStringLiteral("the data is empty"));
    if (data.size() > qsizetype(std::numeric_limits<int32_t>::max()))
        return malformed(QStringLiteral("the data is too large"));
    if (detail::binaryPlistHasKeyWithNul(data))
        return malformed(QStringLiteral("a dictionary key holds a NUL character"));
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    if (!root)
        return malformed(QStringLiteral("neither a valid XML nor a valid binary property list"));
    PlistNode owner(root);
    return toVariant(root, 0);
}

Result<QByteArray> PropertyList::toData(const QVariant& value, PropertyListFormat format)
{
    Result<PlistNode> root = toNode(value, 0);
    if (!root)
        return root.error();
    char* bytes = nullptr;
    uint32_t length = 0;
    const auto node = static_cast<plist_t>(root.value().get());
    if (format == PropertyListFormat::Xml)
        plist_to_xml(node, &bytes, &length);
    else
        plist_to_bin(node, &bytes, &length);
    if (!bytes)
        return unsupported(QStringLiteral("libplist could not write the value"));
    QByteArray out(bytes, qsizetype(length));
    if (format == PropertyListFormat::Xml)
        plist_to_xml_free(bytes);
    else
        plist_to_bin_free(bytes);
    return out;
}

Result<QVariant> PropertyList::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error::make(kErrorDomain, CannotRead, QStringLiteral("The file %1 could not be opened.").arg(path),
                           file.errorString());
    Result<QVariant> value = fromData(file.readAll());
    if (!value) {
        Error error = value.error();
        error.userInfo.insert(QStringLiteral("NSFilePath"), path);
        return error;
    }
    return value;
}

Status PropertyList::writeFile(const QString& path, const QVariant& value, PropertyListFormat format)
{
    Result<QByteArray> data = toData(value, format);
    if (!data)
        return data.error();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data.value()) != data.value().size() || !file.commit())
        return Error::make(kErrorDomain, CannotWrite, QStringLiteral("The file %1 could not be written.").arg(path),
                           file.errorString());
    return {};
}

Status PropertyList::checkStorable(const QVariant& value)
{
    Result<PlistNode> node = toNode(value, 0);
    if (!node)
        return node.error();
    return {};
}

} // namespace platform
