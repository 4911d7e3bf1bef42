#pragma once

#include "backpack/core/RankingListInterface.h"

class InterfaceFactory;

// The object in the registry's `rankingListInterface` slot: the core's rankings interface with
// what needs the modules above the core (the user directory's avatar addresses; later the
// ranking screens). Main thread, except where said.
class RankingListScreensInterface : public RankingListInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The face picture of the user at the size spec (DetailUserInfoUrls), never a built-in
    // avatar. Any thread.
    QString rankingListURLOfUserID(std::uint64_t uid, int avatarSpec) override;
    // A RankingListHomeViewController opening on the rank type's tab, with a copy of the
    // parameters and of the organisation choice for its first page.
    UIViewController* createRankingListHomeWithRankType(std::int64_t rankType, const RankingListMainParamsBean& params,
                                                         const YbQXPhotoWallFilterCondition& filterCondition) override;
};
