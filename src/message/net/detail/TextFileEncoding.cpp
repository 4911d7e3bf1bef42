#include "message/net/detail/TextFileEncoding.h"

#include "message/net/TextFileText.h"

#include "message/net/detail/TransferSupport.h"

#include <QFile>
#include <QStringDecoder>

#include <unicode/ucnv.h>

#include <memory>
#include <optional>

namespace {

bool hasByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The text, or none when the bytes are not valid GB 18030.
std::optional<QString> decodeGB18030(const QByteArray& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("GB18030", &status), &ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // GB 18030 never needs more UTF-16 units than bytes (plus a terminator).
    QString text(bytes.size() + 1, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.constData(),
                                         static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

QByteArray utf16WithByteOrderMark(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

bool convertGB18030TextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    file.close();
    if (hasByteOrderMark(bytes) || isValidUtf8(bytes))
        return true;
    const std::optional<QString> text = decodeGB18030(bytes);
    if (!text)
        return true;
    return media_transfer::writeFileAtomically(path, utf16WithByteOrderMark(*text));
}

std::optional<QString> decodeTextFile(const QByteArray& bytes)
{
    if (hasByteOrderMark(bytes)) {
        const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
        QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
        const QString text = decoder.decode(bytes);
        return decoder.hasError() ? std::nullopt : std::optional<QString>(text);
    }
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeGB18030(bytes);
}
