#pragma once

#include "find_friend/junior_and_senior/controller/SignSectionModel.h"

#include "personal_home/avatar/PeopleSetAvatarMgr.h"
#include "personal_home/controller/PeopleInfoChanges.h"

#include "register/core/QNSectionDataModel.h"
#include "register/core/SchoolModel.h"

#include "user/core/DetailUserInfo.h"

#include "find_friend/junior_and_senior/controller/detail/WelcomeMaskView.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>


// "报名信息": a senior signs up as a tutor of the freshman welcome, or a tutor changes the
// sign-up. The form shows the login user's own avatar, home town, high school and declaration
// (the signature); each row changes the profile itself (the avatar by upload, home town and high
// school by the student-information change, the declaration by the signature change). The
// button under the form sends the whole form to the welcome-new service, as a first sign-up
// ("确认提交") or as an update ("提交修改"); a first sign-up pushes the tutor's juniors list.
//
// The request body lives as long as the screen, so an update sent after a first sign-up from
// the same screen still carries the unit ("uintid"); one from a freshly opened screen does not.
// Main thread.
class SeniorSignUpViewController : public ZqBaseViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public UIActionSheetDelegate,
                                   private PeopleSetAvatarMgrDelegate {
public:
    static inline const QString kTitle = QStringLiteral("报名信息");
    static inline const QString kApplyTitle = QStringLiteral("确认提交");
    static inline const QString kUpdateTitle = QStringLiteral("提交修改");
    static inline const QString kChangeAvatarTitle = QStringLiteral("更换头像");
    static inline const QString kBiggerAvatarTitle = QStringLiteral("查看大头像");
    static inline const QString kCameraTitle = QStringLiteral("拍照");
    static inline const QString kAlbumTitle = QStringLiteral("从相册中选择");
    static inline const QString kDeclarationTitle = QStringLiteral("宣言");
    static constexpr qreal kTableHeight = 222;
    static constexpr qreal kAvatarRowHeight = 64;
    static constexpr qreal kRowHeight = 39;
    static constexpr qreal kSectionHeaderHeight = 12;
    static constexpr double kEmptyDeclarationSeconds = 1.0;
    static constexpr std::int64_t kStudentType = PeopleInfoChanges::kStudentType;

    SeniorSignUpViewController();
    ~SeniorSignUpViewController() override;

    void viewDidLoad() override;

    // Loading and display.
    void loadFromDBOrNet();
    void updateUserSignUpInfoAfterGetDetailInfo(const DetailUserInfoPtr& info);
    void constructTableView();
    void changeBtnState();
    void createTableView();
    void createTableFooterView();

    // The two submit actions.
    void applyForSenior();
    void updateSeniorInfo();

    // The row editors.
    void changeHomeTown();
    void changeHighSchool();
    void changeSignature();
    void changeStudentInfoWithData(const QVariantMap& body);
    // The home-town picker's answer.
    void homeTownChosen(const std::optional<QNSectionDataModel>& province, const std::optional<QNSectionDataModel>& city);
    // The high-school editor's answer.
    void highSchoolChosen(const SchoolModel& school);
    // The declaration editor's answer.
    void signatureChosen(const QString& text);

    // The avatar menu.
    void avatarDidClick();
    void showBiggerAvatar();
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;

    // The one loading overlay: a new one with the text, or the shown one's text changed.
    void showMaskView(const QString& text);
    void hideMaskView();

    int numberOfSectionsInTableView(UITableView*) override { return int(m_dataArray.size()); }
    int numberOfRowsInSection(UITableView*, int section) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView*, int) override { return kSectionHeaderHeight; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;

    std::uint64_t curUserID() const { return m_curUserID; }
    const DetailUserInfoPtr& curUserDetailInfo() const { return m_curUserDetailInfo; }
    const QString& nativeName() const { return m_nativeName; }
    const QString& schoolName() const { return m_schoolName; }
    const QVariantMap& studentInfoDic() const { return m_studentInfoDic; }
    const QVariantMap& seniorInfoDic() const { return m_seniorInfoDic; }
    bool isTutorSenior() const { return m_isTutorSenior; }
    std::int64_t sysAvatarImgID() const { return m_sysAvatarImgID; }
    const QList<SignSectionModel>& dataArray() const { return m_dataArray; }
    PeopleSetAvatarMgr* peopleAvatarMgr() const { return m_peopleAvatarMgr.get(); }
    UITableView* singUpInfoTableView() const { return m_tableView; }
    UIButton* applySeniorBtn() const { return m_applySeniorBtn; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UIActivityIndicatorView* upAvatarActivityView() const { return m_upAvatarActivityView; }
    HUDPanelView* maskView() const { return m_maskView.panel(); }

private:
    SignSectionModel makeAvaterSection() const;
    SignSectionModel makePeopleInfoSection() const;
    SignSectionModel makeSignatureSection() const;
    // The profile's declaration; empty without a profile.
    QString declaration() const;
    // Writes the fields every submit sends.
    void writeSubmitFields();
    // The first sign-up's success: state, button, juniors list and the stored tutor flag.
    void signedUp();
    // Takes the current user's profile record as the form's and reads it again.
    void reloadFromCurrentUser();
    void makeAvatarView();
    PeopleInfoChanges::Host changesHost();

    void showMaskViewForLoad() override;
    void showMaskViewProgress(double progress) override;
    void avatarRefreshAfterUpload(const UIImage& image) override;
    void hideMaskViewForLoad() override;

    std::uint64_t m_curUserID = 0;
    DetailUserInfoPtr m_curUserDetailInfo;
    QString m_nativeName;
    QString m_schoolName;
    QVariantMap m_studentInfoDic;
    QVariantMap m_seniorInfoDic;
    bool m_isTutorSenior = false;
    std::int64_t m_sysAvatarImgID = 0;
    QList<SignSectionModel> m_dataArray;
    std::unique_ptr<PeopleSetAvatarMgr> m_peopleAvatarMgr;
    PeopleInfoChanges m_changes{changesHost()};
    WelcomeMaskView m_maskView;
    QPointer<UITableView> m_tableView;                 // owned by the view
    QPointer<UIButton> m_applySeniorBtn;               // owned by the footer
    QPointer<CircleAvatarView> m_avatarView;           // owned here until the avatar row shows it
    QPointer<UIActivityIndicatorView> m_upAvatarActivityView; // owned by the avatar view
    QPointer<UIActionSheet> m_avatarSheet;             // owned by the alert window while shown
    QPointer<UIActionSheet> m_changeAvatarSheet;       // owned by the alert window while shown
    // The running profile requests; their answers reach no screen that has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
