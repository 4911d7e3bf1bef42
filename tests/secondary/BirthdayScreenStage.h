#pragma once

#include "testbackend/StandInBackendTest.h"
#include "testsupport/RecordingAppMsgAcknowledger.h"
#include "testsupport/TempDir.h"

#include "user/core/UserInterface.h"

#include "platform/VirtualClock.h"

#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <memory>

class UINavigationController;
class UIWindow;

// The current user's profile with the birthday a test gives.
struct BirthdayProfile : UserInterface {
    QString birthday = QStringLiteral("2001-03-11");
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override;
};

// What the birthday screens' tests at the stand-in backend share: 张磊 (100001, 150 wishes
// received in the seed) signed in with his databases, the birthday module's face registered, a
// recording acknowledger of application messages, the virtual clock, the built texts and
// pictures, and a window whose navigation stack hosts the screen under test.
class BirthdayScreenStage : public testsupport::StandInBackendTest {
protected:
    static constexpr quint64 kZhangLei = 100001;

    devserver::DevServerOptions backendOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Advances the clock until the condition holds.
    [[nodiscard]] bool eventually(const std::function<bool()>& condition);
    // Lets pushes, pops and fades run their course.
    void settle();
    // The next reply of the path.
    void script(const QString& path, int status, const QJsonObject& body);
    // The texts of the toasts shown now.
    static QStringList shownToasts();
    void back();

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<BirthdayProfile> profile = std::make_shared<BirthdayProfile>();
    std::shared_ptr<testsupport::RecordingAppMsgAcknowledger> acknowledger =
        std::make_shared<testsupport::RecordingAppMsgAcknowledger>();
    testsupport::TempDir cache;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};
