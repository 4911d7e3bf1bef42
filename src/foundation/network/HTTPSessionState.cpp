#include "foundation/network/HTTPSessionState.h"

#include "foundation/detail/NetworkSession.h"

void HTTPSessionState::clearCookiesAndCredentials()
{
    foundation::detail::NetworkSession::shared().clearSessionState();
}
