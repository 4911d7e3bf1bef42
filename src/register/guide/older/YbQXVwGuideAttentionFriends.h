#pragma once

#include "ui_framework/controller/YbQXVwCtrlBase.h"

#include <QPointer>

#include <memory>

class HTTPRequestOperation;
class HUDPanelView;
class UIButton;
class YbQXInitAdvisedFollowAvatarWall;

// The older guide's follow-friends wall: the first run's advised people as an avatar wall and a
// finish button, enabled once the points module has heard of the guide. Finishing follows the
// chosen people in one request, marks the personal-information guide complete, shows the
// floating button again and closes the screens the guide presented over the main tab bar, never
// the tabs themselves. The screen owns its follow request: going back, closing the guide or
// releasing the screen cancels it.
class YbQXVwGuideAttentionFriends : public YbQXVwCtrlBase {
public:
    YbQXVwGuideAttentionFriends();
    ~YbQXVwGuideAttentionFriends() override;

    void viewDidLoad() override;

    void creatTitleView();
    void creatPhotoWallView();
    void creatFinishView();
    // Reports the guide to the points module on a background queue, then enables finishing,
    // whatever the answer.
    void requestIsFirstLogin();
    void onSelectFinishClick();
    void gotoNextGuideStep();
    // Closes the presentation this screen is part of and each one that presented it, top
    // first, down to the first tab bar controller; a screen inside the tabs closes nothing.
    void dismissWholeGuild();
    void showSuspendButton();
    void showMaskViewForFollow();
    void hideMaskViewForFollow();
    // Cancels the follow and drops the wall before the screen goes.
    void willDismissModalViewController();
    void backClick();

    YbQXInitAdvisedFollowAvatarWall* pwAdvisedFollowAvatar() const { return m_pwAdvisedFollowAvatar; }
    UIButton* finishBtn() const { return m_finishBtn; }
    bool isFollowing() const { return bool(m_hoFollow); }

private:
    YbQXInitAdvisedFollowAvatarWall* m_pwAdvisedFollowAvatar = nullptr; // owned by the view
    QPointer<HUDPanelView> m_maskViewLoad;                               // owned by the view while shown
    std::shared_ptr<HTTPRequestOperation> m_hoFollow;
    UIButton* m_finishBtn = nullptr; // owned by the finish bar
    // Alive as long as the screen: the background report hands back only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
