#pragma once

#include "devserver/core/detail/CommunityLifeService.h"
#include "devserver/core/detail/SquareModel.h"

namespace devserver::detail {

// The square's seed, beside the forum's (whose communities it completes): six categories and
// 25 tags given to the communities, intros (one long), drawn avatars, three names with "'",
// "_" and "%", each community's chat group with its members, two join requests waiting at
// 张子涵's, 20 hot words (one above 999 hits), the campaign open and 张子涵's data bundle
// claimed.
namespace SquareSeed {

inline constexpr quint64 kAdministrator = 200001; // 张子涵
// The community of 张子涵's whose join requests wait, and who asked.
inline constexpr quint64 kJoinCommunity = 120;
// 张磊's own community, whose group holds a platform message.
inline constexpr quint64 kStudentsCommunity = 102;
inline const QList<quint64> kJoinApplicants{100004, 100005};
// Who has claimed the carrier's data bundle.
inline constexpr quint64 kFlowBagClaimer = 200001; // 张子涵

void seed(SquareModel& model, CommunityLifeService& life);

} // namespace SquareSeed

} // namespace devserver::detail
