#include "login/report/YbLoginFailReport.h"

#include "login/report/LoginUserInfo.h"
#include "login/report/YbLoginFailRecord.h"
#include "login/report/YbLoginFailReporter.h"

#include "foundation/category/BundleExt.h"
#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/DeviceModel.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QHash>

namespace {

struct NamedError {
    const char* name;
    const char* text;
};

const QHash<std::int64_t, NamedError>& namedErrors()
{
    static const QHash<std::int64_t, NamedError> errors = {
        {-1011, {"ServerUnknown", "服务器发生未知错误"}},
        {-1010, {"RedirectToNonExistentLocation", "重定向到不存在的路径"}},
        {-1009, {"NetworkFault", "网络故障"}},
        {-1008, {"ResourceUnavailable", "资源不可用"}},
        {-1007, {"TooManyRedirects", "过多重定向"}},
        {-1006, {"DNSFault", "DNS故障"}},
        {-1005, {"ConnectionLost", "连接丢失"}},
        {-1004, {"CannotConnectToServer", "连接不上服务器"}},
        {-1003, {"ServerNotFound", "未找到服务器"}},
        {-1001, {"Timeout", "连接超时"}},
        {-1, {"Unknown", "未知错误"}},
    };
    return errors;
}

QString infoText(const QString& key)
{
    return platform::Bundle::mainBundle().objectForInfoDictionaryKey(key).toString();
}

} // namespace

bool YbLoginFailReport::unknownfHttpOperationError(std::int64_t code)
{
    return !namedErrors().contains(code);
}

QString YbLoginFailReport::opCodeOfHttpOperationError(std::int64_t code)
{
    const auto it = namedErrors().constFind(code);
    return it == namedErrors().cend() ? QStringLiteral("") : QString::fromUtf8(it->name);
}

QString YbLoginFailReport::errorInfoOfHttpOperationError(std::int64_t code)
{
    const auto it = namedErrors().constFind(code);
    return it == namedErrors().cend() ? QStringLiteral("未知错误") : QString::fromUtf8(it->text);
}

QString YbLoginFailReport::clientIpAddress()
{
    return LoginUserInfo::deviceIPAdress(false);
}

QString YbLoginFailReport::clientDNSServers()
{
    return LoginUserInfo::deviceDNSServers();
}

void YbLoginFailReport::addLoginFailRecordWithAccount(const QString& account, const QString& host,
                                                      const QString& opCode, const QString& errorInfo)
{
    LOG_ERROR(u"<loginFailReport>: %@ %@ %@", account, opCode, errorInfo);
    YbLoginFailRecord record;
    record.local_time = YbCommonFunc::commonFormatCurrentTime();
    record.account = account;
    record.platform = kPlatform;
    record.product = displayNameString();
    const QString bundleVersion = infoText(QStringLiteral("CFBundleVersion"));
    record.productver = YbCommonFunc::stringIsNullOrEmpty(bundleVersion) ? 0 : std::uint32_t(bundleVersion.toLongLong());
    const QString shortVersion = infoText(QStringLiteral("CFBundleShortVersionString"));
    if (!YbCommonFunc::stringIsNullOrEmpty(shortVersion))
        record.vername = shortVersion;
    record.appid = zq_fileConfigProductLoginKivAppID(ZqBaseFileConfigManager::shareManager().productConfigAttributes());
    record.devicename = deviceModelShortName();
    record.clientiplist = clientIpAddress();
    record.clientdnslist = clientDNSServers();
    record.osinfo = systemName() + QStringLiteral(" ") + systemVersion();
    record.host = host;
    record.opcode = opCode;
    record.errorinfo = errorInfo;

    auto reporter = YbLoginFailReporter::getSingleton();
    if (!reporter) {
        LOG_WARN("YbLoginFailReporter no exist");
        return;
    }
    if (reporter->isWifiNetStatus())
        record.nettype = QStringLiteral("WIFI");
    reporter->addFailRecord(record);
}
