#pragma once

#include <QString>

#include <cstdint>

// The IM operations the account manager needs: each only sends its packet, and the answers come
// back through the public-service message handler (a subscription answer raises 5013).
class PublicSrvImLink {
public:
    // The group type of every public-service account on the IM link.
    static constexpr std::uint32_t kPublicServiceGroupType = 40;

    virtual ~PublicSrvImLink() = default;

    virtual void loginPublicService(const QString& pspid, std::uint32_t type) = 0;
    virtual void subscribePublicService(const QString& pspid, std::uint32_t type) = 0;
};
