#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <QVariantMap>

// The receivers of the three security-centre exchanges. Each exchange calls exactly one of its
// two operations, on the main thread, with its request handle and the result dictionary (keys
// in YbSecurityCenter), unless it was cancelled; a cancelled exchange calls neither.
class YbSecurityCenterNetReqInitDelegate {
public:
    virtual ~YbSecurityCenterNetReqInitDelegate() = default;
    virtual void didInitWithResultDictionary(const HTTPRequestOperation::Ptr& request, const QVariantMap& result) = 0;
    virtual void didFailToInitWithResultDictionary(const HTTPRequestOperation::Ptr& request,
                                                   const QVariantMap& result) = 0;
};

class YbSecurityCenterNetReqCaptchaDelegate {
public:
    virtual ~YbSecurityCenterNetReqCaptchaDelegate() = default;
    virtual void didNetReqCaptchaWithResultDictionary(const HTTPRequestOperation::Ptr& request,
                                                      const QVariantMap& result) = 0;
    virtual void didFailToNetReqCaptchaWithResultDictionary(const HTTPRequestOperation::Ptr& request,
                                                            const QVariantMap& result) = 0;
};

class YbSecurityCenterNetReqLoginDelegate {
public:
    virtual ~YbSecurityCenterNetReqLoginDelegate() = default;
    virtual void didNetReqLoginWithResultDictionary(const HTTPRequestOperation::Ptr& request,
                                                    const QVariantMap& result) = 0;
    virtual void didFailToNetReqLoginWithResultDictionary(const HTTPRequestOperation::Ptr& request,
                                                          const QVariantMap& result) = 0;
};
