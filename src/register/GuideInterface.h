#pragma once

#include "register/GuideFunctionInterface.h"
#include "register/GuideNetRequestInterface.h"
#include "register/GuideViewControllerInterface.h"

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The first-run guide's interface object, which other modules reach through the registry: the
// region database's upgrade step and name look-ups (forwarded to the shared RegionDao), the
// friend search's student search (forwarded to the guide's requests), and the guide's screens.
// The guide's request manager lives from the login to the logout; the guide's shared data is
// cleared at logout.
class GuideInterface : public BaseInterface,
                       public GuideFunctionInterface,
                       public GuideViewControllerInterface,
                       public GuideNetRequestInterface {
public:
    // Registers the creator of this interface, unless one is registered already. Creating it
    // installs the start page as the login's first-run guide screen and the older guide's
    // follow-friends wall as the personal home's next screen after its avatar.
    static void registerInterface(InterfaceFactory& registry);

    bool databaseUpdate(std::int64_t localVersion) override;
    QString getFullSectionNameWithCode(const QVariant& code) override;
    std::optional<QString> getAcademyNameWithCode(const QVariant& code) override;
    QString getHighSchoolNameWithCode(const QVariant& code) override;

    // A new start page (QNJoiningStartViewController); each step presents the next, and the
    // guide's end closes them, top first, then calls `finish` with the start page.
    UIViewController* createGuidingViewController() override;
    UIViewController* createGuidingViewControllerWithFinishGuide(FinishGuideBlock finish) override;

    QNGuidingNetRequest::OperationPtr findFriendsNetRequestWithParam(const FindFriendRequestPram& param,
                                                                     QNGuidingNetRequest::SearchBlock block) override;

    // Main thread.
    void handleNotifyDidLogin() override;
    void handleNotifyDidLogout() override;
};
