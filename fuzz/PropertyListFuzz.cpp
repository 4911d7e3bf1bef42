// Fuzzes the property-list and string-table readers with files as a server or a package would
// hand them over. A property list read must write back, as XML and as binary, to a form that
// reads back equal, or be refused by the writer; a string table read, written out again as
// quoted entries, reads back equal.
#include "FuzzSetUp.h"

#include "platform/PropertyList.h"
#include "platform/StringTable.h"

#include <QDateTime>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Equal as property-list values: a NaN equals a NaN, and dates within a second are equal (the
// XML form writes whole seconds).
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QVariantMap && b.typeId() == QMetaType::QVariantMap) {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        if (left.keys() != right.keys())
            return false;
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            if (!sameValue(it.value(), right.value(it.key())))
                return false;
        }
        return true;
    }
    if (a.typeId() == QMetaType::QVariantList && b.typeId() == QMetaType::QVariantList) {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        if (left.size() != right.size())
            return false;
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!sameValue(left[i], right[i]))
                return false;
        }
        return true;
    }
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return std::abs(a.toDateTime().toMSecsSinceEpoch() - b.toDateTime().toMSecsSinceEpoch()) < 1000;
    return a.typeId() == b.typeId() && a == b;
}

void checkPropertyList(const QByteArray& input)
{
    const platform::Result<QVariant> read = platform::PropertyList::fromData(input);
    if (!read)
        return;
    for (const platform::PropertyListFormat format : {platform::PropertyListFormat::Xml, platform::PropertyListFormat::Binary}) {
        const platform::Result<QByteArray> written = platform::PropertyList::toData(read.value(), format);
        // Some values read have no form to write (a date past 2069, a text holding a NUL): the
        // writer refuses them rather than write something else.
        if (!written) {
            if (written.error().code != platform::PropertyList::UnsupportedValue)
                std::abort();
            return;
        }
        const platform::Result<QVariant> again = platform::PropertyList::fromData(written.value());
        if (!again || !sameValue(read.value(), again.value()))
            std::abort();
    }
}

// A text as the string-table format quotes it; every code unit outside printable ASCII as a
// \U escape, which carries any of them (a surrogate without its pair too) whatever the encoding.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                out += QStringLiteral("\\U%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
            else
                out += c;
        }
    }
    return out + u'"';
}

void checkStringTable(const QByteArray& input)
{
    const platform::Result<platform::StringTable::Entries> read = platform::StringTable::parse(input);
    if (!read)
        return;
    QString written;
    for (auto it = read.value().cbegin(); it != read.value().cend(); ++it)
        written += quoted(it.key()) + QStringLiteral(" = ") + quoted(it.value()) + QStringLiteral(";\n");
    const platform::Result<platform::StringTable::Entries> again = platform::StringTable::parse(written.toUtf8());
    if (!again || again.value() != read.value())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (fuzz_set_up::silenceLogging(), true);
    Q_UNUSED(ready);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    checkPropertyList(input);
    checkStringTable(input);
    return 0;
}
