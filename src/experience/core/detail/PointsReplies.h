#pragma once

#include "foundation/foundation_framework/RequestResult.h"

#include <QVariantMap>

// How the points service's replies fill a request's result, apart from the requests themselves
// (ExperienceRequestOperationManager sends them; each reader takes the reply object of one):
// the return code, the hint and the extension object as the manager's operations describe them.
// Stateless; any thread.
namespace points_replies {

// A record of the whole reply (its own code, message and fields).
void signIn(RequestResult& result, const QVariantMap& reply);
void userLevel(RequestResult& result, const QVariantMap& reply);
void receiveScore(RequestResult& result, const QVariantMap& reply);
// The reply object itself, with its "code" and "msg".
void plain(RequestResult& result, const QVariantMap& reply);
// The lists: the month's sign-ins ("signdata"), the points items ("items") and the ways to earn
// points ("action"). A list that is no list of objects is reported to the analytics service.
void monthList(RequestResult& result, const QVariantMap& reply);
void itemList(RequestResult& result, const QVariantMap& reply);
void actionList(RequestResult& result, const QVariantMap& reply);

} // namespace points_replies
