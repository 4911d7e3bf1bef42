#include "lottery/model/detail/LotteryFieldReader.h"

#include "lottery/model/LotteryType.h"

#include "foundation/category/SafeDictionary.h"

#include "platform/NumberObject.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace lottery_model {

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

std::int64_t truncated(double number)
{
    if (std::isnan(number))
        return 0;
    if (number >= 9.2233720368547758e18)
        return kLargest;
    if (number <= -9.2233720368547758e18)
        return kSmallest;
    return static_cast<std::int64_t>(number);
}

} // namespace

LotteryFieldReader::LotteryFieldReader(const QVariant& dictionary)
{
    if (!dictionary.isValid() || isNullObject(dictionary))
        return;
    if (dictionary.typeId() != QMetaType::QVariantMap) {
        m_fault = u"the record is %1, not an object"_s.arg(kindName(dictionary));
        return;
    }
    m_dictionary = dictionary.toMap();
}

QVariant LotteryFieldReader::value(const QString& key, foundation::SourceLocation caller)
{
    if (!ok())
        return {};
    return safeObjectForKey(m_dictionary, key, caller);
}

std::optional<std::int64_t> LotteryFieldReader::integer(const QString& key, foundation::SourceLocation caller)
{
    const QVariant member = value(key, caller);
    if (!member.isValid())
        return std::nullopt;
    const auto number = integerOf(member);
    if (!number)
        fail(u"\"%1\" is %2, not a number"_s.arg(key, kindName(member)));
    return number;
}

std::optional<QString> LotteryFieldReader::text(const QString& key, foundation::SourceLocation caller)
{
    const QVariant member = value(key, caller);
    if (!member.isValid())
        return std::nullopt;
    if (member.typeId() == QMetaType::QString)
        return member.toString();
    if (platform::isNumberObject(member) && member.typeId() != QMetaType::Bool)
        return member.toString();
    fail(u"\"%1\" is %2, not a text"_s.arg(key, kindName(member)));
    return std::nullopt;
}

platform::Error LotteryFieldReader::faultError() const
{
    return errorFor(m_fault);
}

platform::Error LotteryFieldReader::errorFor(const QString& reason)
{
    return platform::Error::make(LotteryType::kSerializationErrorDomain, 0, reason);
}

void LotteryFieldReader::fail(const QString& fault)
{
    if (ok())
        m_fault = fault;
}

std::optional<std::int64_t> LotteryFieldReader::integerOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return leadingInteger(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return truncated(value.toDouble());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return static_cast<std::int64_t>(value.toULongLong()); // the low 64 bits, as the server wrote them
    default:
        if (platform::isNumberObject(value))
            return value.toLongLong();
        return std::nullopt;
    }
}

std::int64_t LotteryFieldReader::leadingInteger(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    // Accumulated below zero, so that the smallest 64-bit value fits; past the range it stays
    // at the nearest bound.
    std::int64_t magnitude = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at) {
        const int digit = text.at(at).unicode() - u'0';
        if (magnitude < (kSmallest + digit) / 10)
            return negative ? kSmallest : kLargest;
        magnitude = magnitude * 10 - digit;
    }
    if (negative)
        return magnitude;
    return magnitude == kSmallest ? kLargest : -magnitude;
}

QString LotteryFieldReader::kindName(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return u"a list"_s;
    case QMetaType::QVariantMap:
        return u"an object"_s;
    case QMetaType::QString:
        return u"a text"_s;
    default:
        return platform::isNumberObject(value) ? u"a number"_s : u"a %1"_s.arg(QString::fromLatin1(value.typeName()));
    }
}

} // namespace lottery_model
