#include "foundation/common_framework/YbCommonFunc.h"

#include "foundation/common_framework/YbCommonFuncDevice.h"
#include "foundation/common_framework/detail/YbTextSets.h"
#include "foundation/common_framework/security/YbCommonMD5.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace {

const QString kYbCommonTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

bool isText(const QVariant& object)
{
    return object.typeId() == QMetaType::QString;
}

// The LIKE literal shared by both quotation forms.
QString likeLiteral(const QVariant& object, bool checkEscape, QChar quote)
{
    if (!isText(object))
        return {};
    QString text = object.toString();
    text.replace(quote, QString(2, quote));
    const QString escapeClause = QStringLiteral(" escape ") + quote + QLatin1Char('/') + quote;
    if (checkEscape && (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('%'))
                        || text.contains(QLatin1Char('_')))) {
        // The escape character first, so the escapes added next are not doubled again.
        text.replace(QStringLiteral("/"), QStringLiteral("//"));
        text.replace(QStringLiteral("%"), QStringLiteral("/%"));
        text.replace(QStringLiteral("_"), QStringLiteral("/_"));
        return quote + QLatin1Char('%') + text + QLatin1Char('%') + quote + escapeClause + QLatin1Char(' ');
    }
    return quote + QLatin1Char('%') + text + QLatin1Char('%') + quote + QLatin1Char(' ');
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

} // namespace

bool YbCommonFunc::stringIsNullOrEmpty(const QVariant& object)
{
    return !isText(object) || stringIsNullOrEmpty(object.toString());
}

bool YbCommonFunc::stringIsNullOrEmpty(const QString& text)
{
    return yb_detail::trimmed(text, true).isEmpty();
}

bool YbCommonFunc::stringIsDecimalUnsignedInteger(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString YbCommonFunc::trimAroundNSString(const QString& text)
{
    return yb_detail::trimmed(text, false);
}

QString YbCommonFunc::MD5FromString(const QString& text)
{
    return YbCommonMD5::calcMD5ForString(text);
}

QString YbCommonFunc::doubleSingleQuotationMark(const QVariant& object)
{
    return isText(object) ? object.toString().replace(QStringLiteral("'"), QStringLiteral("''")) : QString();
}

QString YbCommonFunc::doubleDoubleQuotationMark(const QVariant& object)
{
    return isText(object) ? object.toString().replace(QStringLiteral("\""), QStringLiteral("\"\"")) : QString();
}

QString YbCommonFunc::formatSqlLikeForSearchAnyPositionWithSingleQuotation(const QVariant& object, bool checkEscape)
{
    return likeLiteral(object, checkEscape, QLatin1Char('\''));
}

QString YbCommonFunc::formatSqlLikeForSearchAnyPositionWithDoubleQuotation(const QVariant& object, bool checkEscape)
{
    return likeLiteral(object, checkEscape, QLatin1Char('"'));
}

QString YbCommonFunc::getHostNameFromHttp(const QString& text)
{
    const QString lower = text.toLower();
    QString rest;
    bool schemeFound = false;
    for (const QLatin1StringView scheme : {QLatin1StringView("http://"), QLatin1StringView("https://")}) {
        const qsizetype at = lower.indexOf(scheme);
        if (at < 0)
            continue;
        schemeFound = true;
        // A scheme later in the text means this is no address at all.
        if (at == 0 && text.size() > scheme.size())
            rest = text.mid(scheme.size());
        break;
    }
    if (!schemeFound)
        rest = text;
    if (stringIsNullOrEmpty(rest))
        return {};
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? rest : rest.left(slash);
}

QString YbCommonFunc::hexEncodingData(const QByteArray& data, bool lowercaseString)
{
    const QByteArray hex = data.toHex();
    return lowercaseString ? QString::fromLatin1(hex) : QString::fromLatin1(hex).toUpper();
}

QByteArray YbCommonFunc::hexDecodingString(const QString& text)
{
    if (stringIsNullOrEmpty(text) || text.size() % 2 != 0)
        return {};
    QByteArray bytes(text.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(hexDigitValue(text.at(2 * i)) << 4 | hexDigitValue(text.at(2 * i + 1)));
    return bytes;
}

QString YbCommonFunc::stringFromProjInfoPlistWithKey(const QString& key)
{
    const QVariant value = platform::Bundle::mainBundle().objectForInfoDictionaryKey(key);
    return isText(value) ? value.toString() : QStringLiteral("");
}

QString YbCommonFunc::getDocumentsDir()
{
    const QString documents = platform::Sandbox::documentsDirectory();
    if (documents.isEmpty() || !QDir().mkpath(documents))
        return QStringLiteral("");
    return documents;
}

bool YbCommonFunc::checkFileExistInPath(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool YbCommonFunc::checkDirExistWithCreate(bool create, const QString& dirPath)
{
    if (checkFileExistInPath(dirPath))
        return true;
    return create && !dirPath.isEmpty() && QDir().mkpath(dirPath);
}

QString YbCommonFunc::getFileFullNameFromURL(const QString& url)
{
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash == url.size() - 1)
        return {};
    return url.mid(slash + 1);
}

QString YbCommonFunc::getFolderPathFromURL(const QString& url)
{
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return {};
    return url.left(slash);
}

QString YbCommonFunc::getFileNameFromURL(const QString& url)
{
    return getFileNameFromFileFullName(getFileFullNameFromURL(url));
}

QString YbCommonFunc::getFileNameFromFileFullName(const QString& fileFullName)
{
    if (stringIsNullOrEmpty(fileFullName))
        return {};
    const qsizetype dot = fileFullName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileFullName : fileFullName.left(dot);
}

QString YbCommonFunc::getFileExNameFromURL(const QString& url)
{
    const QString fullName = getFileFullNameFromURL(url);
    if (stringIsNullOrEmpty(fullName))
        return {};
    const qsizetype dot = fullName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == fullName.size() - 1)
        return {};
    return fullName.mid(dot + 1);
}

QString YbCommonFunc::commonFormatDate(const QDateTime& date)
{
    return QLocale::c().toString(date.toLocalTime(), kYbCommonTimeFormat);
}

QString YbCommonFunc::commonFormatCurrentTimeWithSecondsOffset(std::int32_t seconds)
{
    return commonFormatDate(platform::Clock::shared().now().addSecs(seconds));
}

QString YbCommonFunc::commonFormatCurrentTime()
{
    return commonFormatDate(platform::Clock::shared().now());
}

QString YbCommonFunc::commonFormatDateWithSecondsFrom1970(std::uint64_t seconds)
{
    return commonFormatDate(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC));
}

QString YbCommonFunc::generateGUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString YbCommonFunc::uniqueDeviceIdentifier()
{
    return YbCommonFuncDevice::getInstance().getDeviceID();
}
