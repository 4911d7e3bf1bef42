// OtherUnit: the App Store and the application's URL schemes.
#include "foundation/category/OtherUnit.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/StringExt.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QUrlQuery>

namespace {

const QString kAppStoreURLSetting = QStringLiteral("AppStoreURL");
const QString kPublicAppStoreURL = QStringLiteral("https://itunes.apple.com");
// An answer whose "results" is empty: the store has no such application.
constexpr std::uint64_t kUnknownToTheStore = 10000;

QString appStoreID()
{
    return zq_fileConfigProductAppStoreID(ZqBaseFileConfigManager::shareManager().productConfigAttributes()).toString();
}

// The version without the letters around it ("v2.1.0b" reads as "2.1.0").
QString withoutSurroundingLetters(const QString& version)
{
    qsizetype first = 0;
    qsizetype last = version.size();
    while (first < last && version.at(first).isLetter())
        ++first;
    while (last > first && version.at(last - 1).isLetter())
        --last;
    return version.mid(first, last - first);
}

} // namespace

QString OtherUnit::appStoreURL()
{
    QString url = ZqBaseFileConfigManager::shareManager().localSettings().value(kAppStoreURLSetting).toString();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url.isEmpty() ? kPublicAppStoreURL : url;
}

QString OtherUnit::getDownloadUrlForSelfNormalDevice()
{
    return appStoreURL() + QStringLiteral("/cn/app/id") + appStoreID() + QStringLiteral("?mt=8");
}

AppStoreVersion OtherUnit::getAppVersionFromAppStore()
{
    AppStoreVersion answer;
    HTTPRequest request;
    request.url = QUrl(appStoreURL() + QStringLiteral("/lookup"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), appStoreID());
    request.url.setQuery(query);
    request.shouldHandleCookies = false;
    // No completion blocks: the operation finishes on the network thread, so waiting here is
    // safe on any thread, the main one included.
    const auto operation = HTTPRequestOperation::create(std::move(request));
    operation->start();
    operation->waitUntilFinished();
    if (const auto error = operation->error()) {
        LOG_WARN("app store lookup failed: %@", error->localizedDescription());
        return answer;
    }

    const QVariant reply = JSONValueExt(QString::fromUtf8(operation->responseData()));
    const QVariantMap root = reply.toMap();
    if (reply.typeId() != QMetaType::QVariantMap || root.value(QStringLiteral("results")).typeId() != QMetaType::QVariantList)
        return answer;
    const QVariantList results = root.value(QStringLiteral("results")).toList();
    if (results.isEmpty()) {
        answer.number = kUnknownToTheStore;
        return answer;
    }
    answer.version = results.first().toMap().value(QStringLiteral("version")).toString();
    const QStringList parts = withoutSurroundingLetters(answer.version).split(QLatin1Char('.'));
    if (parts.size() == 3) {
        answer.number = unsignedLongLongValue(parts.at(0)) * 10000 + unsignedLongLongValue(parts.at(1)) * 100
                        + unsignedLongLongValue(parts.at(2));
        answer.results = results;
    }
    return answer;
}

bool OtherUnit::isInstalledApplication(const QString& scheme)
{
    return platform::Services::urlOpener()->canOpenURL(QUrl(scheme + QStringLiteral("://")));
}

QString OtherUnit::getSelfUrlSchemes()
{
    const QVariantList types =
        platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleURLTypes")).toList();
    if (types.isEmpty())
        return QStringLiteral("");
    const QVariantList schemes = types.first().toMap().value(QStringLiteral("CFBundleURLSchemes")).toList();
    return schemes.isEmpty() ? QStringLiteral("") : schemes.first().toString();
}
