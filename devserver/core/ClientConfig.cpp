#include "devserver/core/ClientConfig.h"

#include "devserver/core/detail/Backend.h"
#include "devserver/core/detail/ClientIdentity.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>

namespace devserver {

ClientConfig::ClientConfig(Endpoints endpoints, SecurityCentreSettings securityCentre)
    : m_endpoints(std::move(endpoints)), m_securityCentre(std::move(securityCentre))
{
}

QVariantMap ClientConfig::sysConfig() const
{
    // Hosts go without a scheme where the client writes "https://%@/..." around them, and as
    // whole https URLs where the client takes a URL.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(m_endpoints.httpsPort);
    const QString base = QStringLiteral("https://") + host;
    const auto url = [&base](const QString& path) { return QString(base + path); };
    const QVariantMap hosts{{QStringLiteral("main"), host},   {QStringLiteral("oa"), host},
                            {QStringLiteral("passport"), host}, {QStringLiteral("app"), host},
                            {QStringLiteral("friend"), host}, {QStringLiteral("point"), host},
                            {QStringLiteral("sfs"), host},    {QStringLiteral("portal"), host},
                            {QStringLiteral("disk"), host},   {QStringLiteral("group"), host},
                            {QStringLiteral("class"), host}};
    const auto hostOnly = [&host] { return QVariantMap{{QStringLiteral("main_url"), host}}; };
    // The client reads the current intake's enrolment date from here before it asks the server.
    QVariantMap welcomeNew{{QStringLiteral("main_url"), host}, {QStringLiteral("main_port"), QString::number(m_endpoints.httpsPort)}};
    if (m_endpoints.enrolDate.isValid()) {
        welcomeNew.insert(QStringLiteral("entrancetime_year"), QString::number(m_endpoints.enrolDate.year()));
        welcomeNew.insert(QStringLiteral("entrancetime_month"), QString::number(m_endpoints.enrolDate.month()));
        welcomeNew.insert(QStringLiteral("entrancetime_day"), QString::number(m_endpoints.enrolDate.day()));
    }
    const QVariantMap node{
        {QStringLiteral("ACCOUNT_API_URL"),
         QVariantMap{{QStringLiteral("find_password_url"), url(QStringLiteral("/account/findpassword"))},
                     {QStringLiteral("register_url"), url(QStringLiteral("/account/register"))}}},
        {QStringLiteral("ALBUM_API_URL"),
         QVariantMap{{QStringLiteral("personal"), host}, {QStringLiteral("enterprise"), host},
                     {QStringLiteral("app_code"), QStringLiteral("album")}}},
        {QStringLiteral("IMS_API_URL"),
         QVariantMap{{QStringLiteral("ip"), QStringLiteral("127.0.0.1")}, {QStringLiteral("port"), m_endpoints.imPort},
                     {QStringLiteral("message_crypted"), false}}},
        {QStringLiteral("ITEMS_API_URL"), hostOnly()},
        {QStringLiteral("LBS_API_URL"),
         QVariantMap{{QStringLiteral("main_url"), QStringLiteral("127.0.0.1")},
                     {QStringLiteral("main_port"), m_endpoints.lookupPort}}},
        {QStringLiteral("MIDDLE_WARE_API_URL"),
         QVariantMap{{QStringLiteral("main_url"), host}, {QStringLiteral("file_system_url"), base}}},
        {QStringLiteral("ZQPAY_API_URL"), QVariantMap{{QStringLiteral("main_url"), QString(host + QStringLiteral("/pay/transfer"))}}},
        {QStringLiteral("NETWORKING_CONFIG"), QVariantMap{{QStringLiteral("timeout"), 30}}},
        {QStringLiteral("KIV_API_URL"),
         QVariantMap{{QStringLiteral("COMPATIBLE_VERSION"), QVariantMap{{QStringLiteral("sfs"), QString()}}},
                     {QStringLiteral("VERSION"), hosts}}},
        {QStringLiteral("ORGANIZATION_CONFIG"),
         QVariantMap{{QStringLiteral("join_unit_url"), url(QStringLiteral("/org/join"))},
                     {QStringLiteral("unit_id"), m_endpoints.unitId},
                     {QStringLiteral("unit_code"), m_endpoints.unitCode}}},
        {QStringLiteral("PHOTOKNOWN_API_URL"), hostOnly()},
        {QStringLiteral("PRODUCT_CONFIG"),
         QVariantMap{{QStringLiteral("apns_id"), 1},
                     {QStringLiteral("appstore_id"), kAppStoreId},
                     {QStringLiteral("suggest_id"), 1},
                     {QStringLiteral("app_id"), 1000132},
                     {QStringLiteral("app_code"), QStringLiteral("tovane")},
                     {QStringLiteral("flurry_id"), QString()},
                     {QStringLiteral("kiv_app_id"), 1},
                     {QStringLiteral("loginkiv_app_id"), 1},
                     {QStringLiteral("loginVexo_app_id"), 1},
                     {QStringLiteral("loginwem_app_id"), 1},
                     {QStringLiteral("loginwem_app_code"), QStringLiteral("tovane")},
                     {QStringLiteral("cloud_id"), detail::ClientIdentity::kCloudId}}},
        {QStringLiteral("PUBLIC_PLATFORM_API_URL"), hostOnly()},
        {QStringLiteral("SECONDARY_API_URL"), hostOnly()},
        {QStringLiteral("WEM_API_URL"),
         QVariantMap{{QStringLiteral("main_url"), host},
                     {QStringLiteral("RegisterVexo"), url(detail::Backend::kSecurityCentrePath)}}},
        {QStringLiteral("WEIBO_API_URL"),
         QVariantMap{{QStringLiteral("main_url"), host},
                     {QStringLiteral("main_url_v2"),
                      m_endpoints.microblogPath.isEmpty() ? host : host + QLatin1Char('/') + m_endpoints.microblogPath},
                     {QStringLiteral("app_key_v2"), detail::ClientIdentity::kRelationApiKey},
                     {QStringLiteral("app_secret_v2"), detail::ClientIdentity::kRelationApiSecret},
                     {QStringLiteral("enable"), true}}},
        {QStringLiteral("FORUM_SDK_CONFIG"),
         QVariantMap{{QStringLiteral("main_url"), url(QStringLiteral("/"))},
                     {QStringLiteral("api_key"), QStringLiteral("forum")},
                     {QStringLiteral("tag_id"), 1},
                     {QStringLiteral("app_id"), 1},
                     {QStringLiteral("cloud_id"), QStringLiteral("1")}}},
        {QStringLiteral("WELCOME_NEW_API_URL"), welcomeNew},
        {QStringLiteral("CURRICULUM_API_URL"),
         QVariantMap{{QStringLiteral("student_main_url"), host}, {QStringLiteral("teacher_main_url"), host}}},
    };
    return QVariantMap{{QStringLiteral("selectNode"), kNodeName}, {kNodeName, node}};
}

QVariantMap ClientConfig::settings(const QString& folder) const
{
    QVariantList reportServers;
    for (quint16 port : m_endpoints.reportPorts)
        reportServers.append(QStringLiteral("127.0.0.1:%1").arg(port));
    return QVariantMap{
        {QStringLiteral("ExtraCAFile"), QDir(folder).relativeFilePath(QFileInfo(m_endpoints.caCertificateFile).absoluteFilePath())},
        {QStringLiteral("LoginFailReportServers"), reportServers},
        {QStringLiteral("AppMsgPlatformSenders"), QVariantList{qulonglong(detail::AppMessenger::kPlatformSender)}},
        {QStringLiteral("AppStoreURL"), QStringLiteral("https://127.0.0.1:%1").arg(m_endpoints.httpsPort)},
        {QStringLiteral("FeedbackServerURL"), QStringLiteral("https://127.0.0.1:%1").arg(m_endpoints.httpsPort)},
        {QStringLiteral("WeiboFormApiKey"), detail::MicroblogHomeService::kFormApiKey},
        {QStringLiteral("WeiboFormApiSecret"), detail::MicroblogHomeService::kFormApiSecret},
        {QStringLiteral("SecurityCenter"),
         QVariantMap{{QStringLiteral("KeyText"), QString::fromLatin1(m_securityCentre.keyText)},
                     {QStringLiteral("PasswordDigestValue"), static_cast<qulonglong>(m_securityCentre.passwordDigestValue)},
                     {QStringLiteral("PasswordDigestSalt"), QString::fromLatin1(m_securityCentre.passwordDigestSalt)}}}};
}

platform::Status ClientConfig::write(const QString& sysConfigPath) const
{
    const QFileInfo target(sysConfigPath);
    if (!QDir().mkpath(target.absolutePath()))
        return platform::Error::make(platform::PropertyList::kErrorDomain, platform::PropertyList::CannotWrite,
                                     QStringLiteral("cannot make the folder %1").arg(target.absolutePath()));
    const QString folder = target.absolutePath();
    if (auto status = platform::PropertyList::writeFile(QDir(folder).filePath(kSettingsFileName), settings(folder),
                                                        platform::PropertyListFormat::Xml);
        !status)
        return status;
    return platform::PropertyList::writeFile(target.absoluteFilePath(), sysConfig(), platform::PropertyListFormat::Xml);
}

} // namespace devserver
