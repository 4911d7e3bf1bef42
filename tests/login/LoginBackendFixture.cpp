#include "LoginBackendFixture.h"

#include "testsupport/BackendControl.h"

namespace login_test {

void LoginBackendTest::SetUp()
{
    StandInBackendTest::SetUp();
    // The backend makes its TLS certificate on the real clock (the TLS layer checks it against
    // the real date); the virtual one takes over afterwards.
    platform::Clock::setShared(clock);
}

void LoginBackendTest::TearDown()
{
    StandInBackendTest::TearDown();
    platform::Clock::setShared(nullptr);
}

int backendRequestCount(devserver::DevServer& server, const QString& path, const QString& site)
{
    return testsupport::BackendControl(server.controlUrl()).count(path, site);
}

} // namespace login_test
