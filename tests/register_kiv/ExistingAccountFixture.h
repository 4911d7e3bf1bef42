#pragma once

// The existing-account screen against the backend's security centre, which asks for a captcha
// at the agent's start when told to.
#include "RegisterScreenFixture.h"

#include <QList>
#include <QVariantMap>

class BindZeltToPersonIdentifyViewController;

namespace register_test {

inline const QString kSpareAccount = QStringLiteral("zhouzx.old");
inline const QString kSparePassword = QStringLiteral("tv100032");

class ExistingAccountTest : public RegisterScreenTest {
protected:
    void SetUp() override;

    // The screen for the freshman with a spare pass account; its results go to `results`. Its
    // agent starts when the screen is shown.
    BindZeltToPersonIdentifyViewController* makeBinding(bool captchaOnInit);
    // Makes the screen and pushes it.
    BindZeltToPersonIdentifyViewController* openBinding(bool captchaOnInit);
    // The captcha the centre expects from the session of the screen's agent.
    QString centreCaptcha();
    void submit(BindZeltToPersonIdentifyViewController* screen, const QString& account, const QString& password);
    // Waits until the attempt has completed or its overlay is gone.
    bool attemptEnded(BindZeltToPersonIdentifyViewController* screen);

    QList<QVariantMap> results;
};

} // namespace register_test
