#pragma once

#include "foundation/foundation_framework/RequestResult.h"

#include <QString>
#include <QVariantMap>

#include <memory>

// An older class-level entry to the market, used by no screen: the upload and the photo
// address go through the manager of the moment, the other operations send nothing and
// answer return code 0.
class SecondaryRequestNet {
public:
    SecondaryRequestNet() = delete;

    // Return code 100 with the file name when no manager exists.
    static std::shared_ptr<RequestResult> uploadDealPhotoWithParam(const QVariantMap& param);
    // Empty when no manager exists.
    static QString getDealPhotoWithParam(const QVariantMap& param);
    static std::shared_ptr<RequestResult> getDealListWithParam(const QVariantMap& param);
    static std::shared_ptr<RequestResult> getPersonalDealWithParam(const QVariantMap& param);
    static std::shared_ptr<RequestResult> createDealWithParam(const QVariantMap& param);
    static std::shared_ptr<RequestResult> getDealDetailWithParam(const QVariantMap& param);
    static std::shared_ptr<RequestResult> updateDealWithParam(const QVariantMap& param);
    static std::shared_ptr<RequestResult> doneDealWithParam(const QVariantMap& param);
};
