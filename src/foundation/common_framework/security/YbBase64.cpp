#include "foundation/common_framework/security/YbBase64.h"

#include "foundation/common_framework/detail/YbTextSets.h"

#include <QStringDecoder>

#include <array>

namespace {

constexpr char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

const char* base64Alphabet(YbBase64Alphabet alphabet)
{
    return alphabet == YbBase64Alphabet::UrlSafe ? kUrlSafeAlphabet : kStandardAlphabet;
}

// The value of each character of the alphabet; -1 for every other character.
std::array<int, 128> base64Values(YbBase64Alphabet alphabet)
{
    std::array<int, 128> values;
    values.fill(-1);
    const char* letters = base64Alphabet(alphabet);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(letters[i])] = i;
    return values;
}

} // namespace

QString ybBase64Encode(const QByteArray& data, YbBase64Alphabet alphabet)
{
    const char* letters = base64Alphabet(alphabet);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype size = data.size();
    QString out;
    out.reserve((size + 2) / 3 * 4);
    for (qsizetype i = 0; i < size; i += 3) {
        const qsizetype left = size - i;
        const std::uint32_t group = std::uint32_t(bytes[i]) << 16 | (left > 1 ? std::uint32_t(bytes[i + 1]) << 8 : 0)
                                    | (left > 2 ? bytes[i + 2] : 0);
        out += QLatin1Char(letters[group >> 18 & 0x3F]);
        out += QLatin1Char(letters[group >> 12 & 0x3F]);
        out += left > 1 ? QLatin1Char(letters[group >> 6 & 0x3F]) : QLatin1Char('=');
        out += left > 2 ? QLatin1Char(letters[group & 0x3F]) : QLatin1Char('=');
    }
    return out;
}

std::optional<QByteArray> ybBase64Decode(QStringView text, YbBase64Mode mode, YbBase64Alphabet alphabet)
{
    static const std::array<int, 128> standardValues = base64Values(YbBase64Alphabet::Standard);
    static const std::array<int, 128> urlSafeValues = base64Values(YbBase64Alphabet::UrlSafe);
    const auto& values = alphabet == YbBase64Alphabet::UrlSafe ? urlSafeValues : standardValues;

    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;   // characters of the current group
    int padding = 0;   // "=" seen so far (strict mode)
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (yb_detail::isWhiteSpaceOrNewline(u))
            continue;
        if (u == u'=') {
            if (mode == YbBase64Mode::Lenient)
                continue;
            // Strict: "=" completes the last group, which must already hold two characters.
            if (inGroup + padding < 2 || ++padding > 2)
                return std::nullopt;
            continue;
        }
        const int value = u < 128 ? values[u] : -1;
        if (value < 0 || padding > 0)
            return std::nullopt;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++inGroup == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8);
            out += static_cast<char>(group);
            group = 0;
            inGroup = 0;
        }
    }
    if (mode == YbBase64Mode::Strict && (inGroup + padding) % 4 != 0)
        return std::nullopt;
    switch (inGroup) {
    case 0:
        break;
    case 2:
        out += static_cast<char>(group >> 4);
        break;
    case 3:
        out += static_cast<char>(group >> 10);
        out += static_cast<char>(group >> 2);
        break;
    default: // a single character cannot make a byte
        return std::nullopt;
    }
    return out;
}

QString encodeBase64(const QString& text)
{
    return ybBase64Encode(text.toUtf8());
}

std::optional<QString> decodeBase64(const QString& text)
{
    const auto bytes = ybBase64Decode(text, YbBase64Mode::Strict);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(*bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

QByteArray decodeBytes(const QString& text)
{
    return ybBase64Decode(text, YbBase64Mode::Strict).value_or(QByteArray());
}

QString stringWithEncodeBytes(const void* bytes, std::uint64_t length)
{
    if (!bytes || length == 0)
        return QStringLiteral("");
    return ybBase64Encode(QByteArray::fromRawData(static_cast<const char*>(bytes), static_cast<qsizetype>(length)));
}

QString base64Encoding(const QByteArray& data)
{
    return data.isEmpty() ? QStringLiteral("") : ybBase64Encode(data);
}

std::optional<QByteArray> dataWithBase64EncodedString(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    return ybBase64Decode(text, YbBase64Mode::Lenient);
}
