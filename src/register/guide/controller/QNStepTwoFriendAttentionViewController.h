#pragma once

#include "register/guide/controller/QNGuidingBaseViewController.h"
#include "register/guide/net/QNGuidingNetRequest.h"

#include <QPointer>

#include <functional>
#include <memory>

class HUDPanelView;
class QNGuidingSchoolMatesViewController;
class UILabel;
class UIView;

// "好友关注(2/2)", the guide's last step: the student's home town and high school as the server
// knows them, a button to correct them, and the grid of suggested townsmen and schoolmates.
// "完成" follows everyone chosen in one request, applies to them as friends, notes them in the
// local friend group 0 and hands over to the finish block; with nobody chosen it hands over at
// once.
//
// Finishing is idle, following, or applying; it goes back to idle by handing over or, when the
// network goes between the two requests, by staying. The step owns the running request: it is
// cancelled when the step goes, and no answer reaches a step that is gone.
class QNStepTwoFriendAttentionViewController : public QNGuidingBaseViewController {
public:
    using FinishGuide = std::function<void(QNStepTwoFriendAttentionViewController*)>;

    explicit QNStepTwoFriendAttentionViewController(FinishGuide finishGuide);
    ~QNStepTwoFriendAttentionViewController() override;

    void viewDidLoad() override;
    void createContentView() override;
    QString topCenterTitleName() const override { return QStringLiteral("好友关注(2/2)"); }
    bool isContainTopRightBtn() const override { return true; }
    QString topRightTextName() const override { return QStringLiteral("完成"); }
    void topRightHandle(UIButton*) override;

    // Opens the correction screen with the current codes.
    void modifyInfoAction();
    // A row of the information band: its title and its (returned) value label.
    UILabel* createLableWithFrame(const QRectF& frame, const QString& flagTitle, const QString& content, UIView* band);
    void showMaskViewForFollowWithString(const QString& text);
    void hideMaskViewForFollow();

    QString homeCode() const { return m_homeCode; }
    QString hignSchoolCode() const { return m_hignSchoolCode; }
    UILabel* hometownLabel() const { return m_hometownLabel; }
    UILabel* schoolLabel() const { return m_schoolLabel; }
    QNGuidingSchoolMatesViewController* schoolVC() const { return m_schoolVC; }
    UIButton* modifyButton() const { return m_modifyButton; }
    bool isFinishing() const { return bool(m_hoFollow); }

private:
    // The place names of the codes, read on a background queue; an unknown code is dropped.
    void loadPlaceNames();
    void showPlaces(const QString& homeName, const QString& schoolName);
    void followDidEnd(const QList<quint64>& uids);
    void applicationDidEnd(const QList<quint64>& uids, bool success, const QString& error);
    void finish();

    FinishGuide m_finishGuide;
    QNGuidingNetRequest::OperationPtr m_hoFollow;
    QPointer<HUDPanelView> m_maskViewLoad; // owned by the view while shown
    UILabel* m_hometownLabel = nullptr;    // owned by the band
    UILabel* m_schoolLabel = nullptr;      // owned by the band
    QNGuidingSchoolMatesViewController* m_schoolVC = nullptr; // a child: owned as such
    UIView* m_bgView = nullptr;            // owned by the scroll view
    UIButton* m_modifyButton = nullptr;    // owned by the scroll view
    QString m_homeCode;
    QString m_hignSchoolCode;
    // Alive as long as the step: background work hands its result back only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
