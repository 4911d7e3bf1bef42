#include "secondary/net/SecondaryRequestNet.h"

#include "secondary/net/SecondaryCache.h"

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<RequestResult> nothingSent()
{
    return RequestResult::requestResultWithResponsCode(0, QVariant());
}

} // namespace

std::shared_ptr<RequestResult> SecondaryRequestNet::uploadDealPhotoWithParam(const QVariantMap& param)
{
    if (const auto manager = SecondaryCache::shareInstance().netManager())
        return manager->uploadDealPhotoWithParam(param);
    return RequestResult::requestResultWithResponsCode(SecondaryNetRequestManager::kUploadFailed,
                                                       param.value(u"filename"_s));
}

QString SecondaryRequestNet::getDealPhotoWithParam(const QVariantMap& param)
{
    const auto manager = SecondaryCache::shareInstance().netManager();
    return manager ? manager->getDealPhotoWithParam(param) : QString();
}

std::shared_ptr<RequestResult> SecondaryRequestNet::getDealListWithParam(const QVariantMap&) { return nothingSent(); }
std::shared_ptr<RequestResult> SecondaryRequestNet::getPersonalDealWithParam(const QVariantMap&) { return nothingSent(); }
std::shared_ptr<RequestResult> SecondaryRequestNet::createDealWithParam(const QVariantMap&) { return nothingSent(); }
std::shared_ptr<RequestResult> SecondaryRequestNet::getDealDetailWithParam(const QVariantMap&) { return nothingSent(); }
std::shared_ptr<RequestResult> SecondaryRequestNet::updateDealWithParam(const QVariantMap&) { return nothingSent(); }
std::shared_ptr<RequestResult> SecondaryRequestNet::doneDealWithParam(const QVariantMap&) { return nothingSent(); }
