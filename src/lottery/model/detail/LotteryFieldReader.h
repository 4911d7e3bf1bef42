#pragma once

#include "foundation/SourceLocation.h"

#include "platform/Error.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace lottery_model {

// Reads the members of one JSON object of the lottery service into a record, the way the
// records are filled: a missing member or a JSON null (which the null-safe read logs) is
// absent and leaves the field as it was; a number or a numeric text ("12", " 12ab" reads 12)
// reads as a 64-bit integer; a text is taken as it comes. A value of another kind (a list or
// an object where a number or a text belongs), or a dictionary that is no object at all, is a
// fault: it stops the reading, so the fields after it keep their defaults, and fault() says
// why. Stateless apart from the fault; any thread.
class LotteryFieldReader {
public:
    // An invalid or null dictionary reads every member as absent.
    explicit LotteryFieldReader(const QVariant& dictionary);

    bool ok() const { return m_fault.isEmpty(); }
    const QString& fault() const { return m_fault; }

    // The member as a 64-bit integer; none when absent or after a fault.
    std::optional<std::int64_t> integer(const QString& key,
                                        foundation::SourceLocation caller = foundation::SourceLocation::current());
    // The member as a text (a number in plain digits); none when absent or after a fault.
    std::optional<QString> text(const QString& key,
                                foundation::SourceLocation caller = foundation::SourceLocation::current());
    // The member as it came, through the null-safe read; invalid when absent or after a fault.
    QVariant value(const QString& key, foundation::SourceLocation caller = foundation::SourceLocation::current());

    // The fault as an error of the records' domain (RequestResponsSerializationErrorDomain 0).
    platform::Error faultError() const;
    // An error of the records' domain for the reason.
    static platform::Error errorFor(const QString& reason);
    // Records a fault of the caller's own (a member of the wrong shape).
    void fail(const QString& fault);

    // The integer a value stands for, as integer() reads it; none for another kind.
    static std::optional<std::int64_t> integerOf(const QVariant& value);
    // The integer of the leading digits of a text (after spaces and a sign); 0 without digits.
    static std::int64_t leadingInteger(QStringView text);
    // "a list", "an object", ...: the kind of a value, for fault texts.
    static QString kindName(const QVariant& value);

private:
    QVariantMap m_dictionary;
    QString m_fault;
};

} // namespace lottery_model
