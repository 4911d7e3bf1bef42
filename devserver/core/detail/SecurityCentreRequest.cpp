#include "devserver/core/detail/SecurityCentreRequest.h"

namespace devserver::detail {

namespace {

constexpr qsizetype kHeadBytes = 17;
constexpr qsizetype kCheckTextBytes = 32;
constexpr qsizetype kRequestSessionCodeBytes = 8;
constexpr std::uint8_t kHeadConstant = 3;
constexpr std::uint16_t kLoginConstant = 60001;

// Reads forward through a packet; every read checks that its bytes lie wholly inside.
class LittleEndianReader {
public:
    explicit LittleEndianReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool has(qsizetype count) const { return count >= 0 && m_bytes.size() - m_offset >= count; }
    qsizetype remaining() const { return m_bytes.size() - m_offset; }

    std::optional<std::uint16_t> u16() { return read<std::uint16_t>(); }
    std::optional<std::uint32_t> u32() { return read<std::uint32_t>(); }
    std::optional<std::uint8_t> u8() { return read<std::uint8_t>(); }
    std::optional<QByteArray> bytes(qsizetype count)
    {
        if (!has(count))
            return std::nullopt;
        QByteArray out = m_bytes.mid(m_offset, count);
        m_offset += count;
        return out;
    }
    std::optional<QByteArray> countedText()
    {
        const auto count = u16();
        return count ? bytes(*count) : std::nullopt;
    }

private:
    template <typename T>
    std::optional<T> read()
    {
        if (!has(sizeof(T)))
            return std::nullopt;
        // Byte by byte through at(): a read through constData() lets an optimising compiler
        // take the path of an empty array (whose data is a one-byte static) and warn.
        T value = 0;
        for (qsizetype i = qsizetype(sizeof(T)) - 1; i >= 0; --i)
            value = T(value << 8) | T(static_cast<unsigned char>(m_bytes.at(m_offset + i)));
        m_offset += sizeof(T);
        return value;
    }

    const QByteArray& m_bytes;
    qsizetype m_offset = 0;
};

std::optional<SecurityCentreRequest> refuse(QString* problem, const QString& text)
{
    if (problem)
        *problem = text;
    return std::nullopt;
}

} // namespace

std::optional<SecurityCentreRequest> SecurityCentreRequest::parse(const QByteArray& body, QString* problem)
{
    if (body.size() < kHeadBytes + kCheckTextBytes)
        return refuse(problem, QStringLiteral("数据包比包头和校验文本还短"));
    LittleEndianReader reader(body);
    SecurityCentreRequest request;
    request.type = *reader.u16();
    request.clientTime = *reader.u32();
    request.sessionCode = *reader.bytes(kRequestSessionCodeBytes);
    request.appNumber = *reader.u16();
    if (*reader.u8() != kHeadConstant)
        return refuse(problem, QStringLiteral("包头常量不是 3"));

    switch (request.type) {
    case kInit:
    case kCaptcha:
        break;
    case kLogin: {
        if (reader.u16() != kLoginConstant)
            return refuse(problem, QStringLiteral("登录常量不是 60001"));
        const auto account = reader.countedText();
        const auto password = account ? reader.countedText() : std::nullopt;
        const auto captcha = password ? reader.countedText() : std::nullopt;
        if (!captcha)
            return refuse(problem, QStringLiteral("带长度的文本超出了数据包"));
        request.encryptedAccount = *account;
        request.encryptedPassword = *password;
        request.encryptedCaptcha = *captcha;
        break;
    }
    default:
        return refuse(problem, QStringLiteral("未知的数据包类型 %1").arg(request.type));
    }
    if (reader.remaining() != kCheckTextBytes)
        return refuse(problem, QStringLiteral("数据包大小与其类型不符"));
    request.checkText = *reader.bytes(kCheckTextBytes);
    return request;
}

QByteArray SecurityCentreRequest::checkedText(const QByteArray& key) const
{
    QByteArray text = QByteArray::number(type) + QByteArray::number(clientTime);
    if (type != kInit)
        text += sessionCode;
    text += QByteArray::number(appNumber) + QByteArray::number(kHeadConstant);
    if (type == kLogin)
        text += encryptedAccount + encryptedPassword + encryptedCaptcha;
    return text + key;
}

} // namespace devserver::detail
