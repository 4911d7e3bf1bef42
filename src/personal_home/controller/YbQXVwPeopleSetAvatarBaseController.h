#pragma once

#include "personal_home/avatar/PeopleSetAvatarMgr.h"

#include "ui_framework/controller/YbQXVwCtrlBase.h"
#include "ui_framework/hud/HUDPanelView.h"

#include <QPointer>

#include <memory>

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

// The avatar-setting screen: over its background the title with a way back, the login user's
// avatar, a tip, and the buttons that take a photo or pick one from the album (both cut and
// uploaded by its avatar manager, under an uploading mask). Reached from a home page or the
// personal information, it sets the avatar and goes back where it came from: it offers no
// guide step and follows nobody. Only the guide's form (a subclass answering leadsIntoGuide)
// stays after the upload and shows "下一步", which goes on to the guide's follow-friends wall;
// subclasses act in thenNextAction after the next screen was pushed. Main thread.
class YbQXVwPeopleSetAvatarBaseController : public YbQXVwCtrlBase, protected PeopleSetAvatarMgrDelegate {
public:
    YbQXVwPeopleSetAvatarBaseController();
    ~YbQXVwPeopleSetAvatarBaseController() override;

    UILabel* titleLabel() const { return m_titleLabel; }
    UIButton* backButton() const { return m_backButton; }
    UIImageView* backImgView() const { return m_backImgView; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* tipLabel() const { return m_tipLabel; }
    UIButton* cameraButton() const { return m_cameraButton; }
    UIButton* albumButton() const { return m_albumButton; }
    // "下一步": the guide's form only, else none.
    UIButton* nextButton() const { return m_nextButton; }
    PeopleSetAvatarMgr* peopleAvatarMgr() const { return m_peopleAvatarMgr.get(); }
    // The uploading mask while it shows.
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    void viewDidLoad() override;

    // In the guide's form, pushes the guide's follow-friends wall (when one is installed), then
    // thenNextAction; nothing elsewhere.
    virtual void onNextAction();
    // Leaves the screen.
    virtual void onBackAction();
    // Nothing here.
    virtual void thenNextAction() {}

protected:
    // Whether this screen is a step of the first-run guide: it then offers the guide's next
    // step and stays after the upload. Not by default.
    virtual bool leadsIntoGuide() const { return false; }

    void showMaskViewForLoad() override;
    void showMaskViewProgress(double progress) override;
    void avatarRefreshAfterUpload(const UIImage& image) override;
    void hideMaskViewForLoad() override;

private:
    UIButton* makeButton(const char* titleKey, const QRectF& frame);

    UILabel* m_titleLabel = nullptr;         // owned by the view
    UIButton* m_backButton = nullptr;        // owned by the view
    UIImageView* m_backImgView = nullptr;    // owned by the view
    CircleAvatarView* m_avatarView = nullptr; // owned by the view
    UILabel* m_tipLabel = nullptr;           // owned by the view
    UIButton* m_cameraButton = nullptr;      // owned by the view
    UIButton* m_albumButton = nullptr;       // owned by the view
    UIButton* m_nextButton = nullptr;        // owned by the view
    QPointer<HUDPanelView> m_maskViewLoad;   // owned by the view while it shows
    // A new avatar came: the screen leaves once the mask is gone (outside the guide).
    bool m_leaveWhenMaskGoes = false;
    std::unique_ptr<PeopleSetAvatarMgr> m_peopleAvatarMgr;
};
