#pragma once

#include "foundation/foundation_framework/RequestResult.h"

#include "shell/core/BaseInterface.h"

#include <QVariant>

#include <memory>

class InterfaceFactory;

// The points module's interface object. The floating sign-in button asks it whether the user
// has signed in today; levels, tasks and the sign-in calendar join it with the points module.
class ExperienceInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // Today's sign-in status: a POST of "ajax/sign/gettodaystatus" with the parameters (none
    // when invalid) to the points service, with the user's session. The result's return code
    // is the reply's "code" (as a signed 16-bit value), its hint message the reply's "msg" and
    // its extension object the whole reply ({"status": 0} when the user has not signed in
    // today); after a request error the hint message is the error's text and there is no
    // extension object. Synchronous: call it from a background queue only.
    virtual std::shared_ptr<RequestResult> getSignInTodayStutas(const QVariant& parameters);
};
