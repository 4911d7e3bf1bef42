#pragma once

#include "testsupport/FakeApplicationLifecycle.h"
#include "testsupport/FakePasteboard.h"
#include "testsupport/FakePushNotifications.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/FakeSecretStore.h"
#include "testsupport/RecordingMobilePayment.h"
#include "testsupport/RecordingAnalytics.h"
#include "testsupport/RecordingLocalNotifications.h"
#include "testsupport/RecordingUrlOpener.h"

#include "platform/IconBadge.h"

#include <memory>

namespace testsupport {

// Installs a fake of every platform service for as long as it lives (the code under test gets
// them from platform::Services), then forgets them all. Tests adjust the fakes through the
// members: `services.reachability->setStatus(NetworkStatus::NotReachable)`.
struct FakeServices {
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    const std::shared_ptr<FakeReachability> reachability = std::make_shared<FakeReachability>();
    const std::shared_ptr<FakeApplicationLifecycle> applicationLifecycle = std::make_shared<FakeApplicationLifecycle>();
    const std::shared_ptr<platform::IconBadge> iconBadge = std::make_shared<platform::IconBadge>();
    const std::shared_ptr<FakePushNotifications> pushNotifications = std::make_shared<FakePushNotifications>();
    const std::shared_ptr<RecordingUrlOpener> urlOpener = std::make_shared<RecordingUrlOpener>();
    const std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    const std::shared_ptr<RecordingLocalNotifications> localNotifications = std::make_shared<RecordingLocalNotifications>();
    const std::shared_ptr<FakePasteboard> pasteboard = std::make_shared<FakePasteboard>();
    const std::shared_ptr<RecordingMobilePayment> mobilePayment = std::make_shared<RecordingMobilePayment>();
    const std::shared_ptr<FakeSecretStore> secretStore = std::make_shared<FakeSecretStore>();
};

} // namespace testsupport
