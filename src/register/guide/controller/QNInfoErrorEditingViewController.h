#pragma once

#include "register/guide/controller/QNGuidingBaseViewController.h"
#include "register/guide/controller/QNSelectRegionViewController.h"
#include "register/guide/view/QNInputTextFieldView.h"

#include "register/core/SchoolModel.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIGestureRecognizer.h"

#include <functional>
#include <memory>

class UITextField;

// "资料修改": the guide's correction of the home town (chosen in the region picker) and the high
// school (picked from the school search) that its suggestions are found by. It sends nothing: it
// hands both codes back through `finishedModify` with whether they changed.
//
// A code the screen was not given (a null text) equals nothing, so without one every choice
// counts as changed.
class QNInfoErrorEditingViewController : public QNGuidingBaseViewController,
                                         public QNSelectRegionViewDelegate,
                                         public InputTextFieldViewDelegate,
                                         public UIGestureRecognizerDelegate,
                                         public UIAlertViewDelegate {
public:
    // (home-town code, high-school code, changed)
    using FinishedModify = std::function<void(const QString&, const QString&, bool)>;

    QNInfoErrorEditingViewController();
    ~QNInfoErrorEditingViewController() override;

    void setFinishedModify(FinishedModify block) { m_finishedModify = std::move(block); }
    // The codes the form starts from; set before the view loads.
    void copyValueWithhomeCode(const QString& homeCode, const QString& schoolCode);

    void viewDidLoad() override;
    QString topCenterTitleName() const override { return QStringLiteral("资料修改"); }
    bool isContainTopRightBtn() const override { return true; }
    QString topRightTextName() const override { return QStringLiteral("完成"); }
    void topRightHandle(UIButton*) override { handleComplete(); }
    void topLeftHandle(UIButton*) override { handleBack(); }
    // Its way back asks itself about a change, and keeps a school typed but not chosen.
    bool keepsTypedTextOnLeaving() const override { return true; }
    void createContentView() override;

    void selectCityViewWithNode(const QNNodePtr& node) override;
    QList<SchoolModel> inputTextFieldView(UITextField* field) override;
    void didSelectRow(UITextField*, qint32 row, const SchoolModel& school) override;
    void didNotSelectedRow(UITextField* field, qint32 row) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch) override;
    void clickedButtonAtIndex(UIAlertView*, int buttonIndex) override;

    // Opens the region picker over the screen (made once, its rows kept).
    void goSelectHometown();
    void goResignGes();
    // Whether a header button may go on: a school text must name a known school; a cleared
    // text clears the chosen school.
    bool isShowSelectedList();
    void handleComplete();
    void handleBack();
    void backToPreviousController();

    QString homeCode() const { return m_homeCode; }
    QString hignSchoolCode() const { return m_hignSchoolCode; }
    QNNodePtr selectedNode() const { return m_selectedNode; }
    const SchoolModel& selectedHighscool() const { return m_selectedHighscool; }
    bool selectedFromList() const { return m_selectedFromList; }
    UITextField* homeTxf() const { return m_homeTxf; }
    QNInputTextFieldView* schoolview() const { return m_schoolview; }
    // The picker while it shows over this screen.
    QNSelectRegionViewController* selectVC() const
    {
        return m_selectVC && m_selectVC->parentViewController() == this ? m_selectVC.data() : nullptr;
    }

private:
    bool isChanged() const;

    QString m_homeCode;
    QString m_hignSchoolCode;
    FinishedModify m_finishedModify;
    QNNodePtr m_selectedNode;
    SchoolModel m_selectedHighscool;
    bool m_selectedFromList = false;
    QList<QNSectionDataModel> m_provinceDatas;
    std::shared_ptr<RegionPickerRows> m_regionRows; // the picker's, kept between showings
    QPointer<QNSelectRegionViewController> m_selectVC; // owned by this screen while it shows, then released
    UITextField* m_homeTxf = nullptr;             // owned by the box
    QNInputTextFieldView* m_schoolview = nullptr; // owned by the scroll view
};
