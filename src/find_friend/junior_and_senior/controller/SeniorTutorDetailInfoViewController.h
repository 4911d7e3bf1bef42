#pragma once

#include "find_friend/junior_and_senior/controller/InfoCellModel.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

class UIButton;

// A senior tutor's detail as a junior sees it: large avatar, name, class, home town, high
// school and declaration, and the apply button at the bottom. On loading it asks the server
// whether the junior has applied to this senior already; until the answer the button does
// nothing. An application is not stored: each opening asks again. Main thread.
class SeniorTutorDetailInfoViewController : public ZqBaseViewController,
                                            public UITableViewDataSource,
                                            public UITableViewDelegate {
public:
    static constexpr double kApplyMessageSeconds = 2.0;

    explicit SeniorTutorDetailInfoViewController(const SeniorInfo& senior);
    ~SeniorTutorDetailInfoViewController() override;

    void viewDidLoad() override;
    void createTableView();
    void creatFooterView();
    void updateUserDetailInfo();
    void makeDetailInfoCell();
    void changeBtnStatus();
    // The button's action: sends the application.
    void applyForTutor();

    int numberOfSectionsInTableView(UITableView*) override { return 1; }
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    const SeniorInfo& seniorDetailInfo() const { return m_seniorDetailInfo; }
    const QList<InfoCellModel>& cellArray() const { return m_cellArray; }
    bool isAppliedForTutor() const { return m_isAppliedForTutor; }
    UITableView* seniorDetailInfoTableView() const { return m_tableView; }
    UIButton* btnApplyForTutor() const { return m_btnApplyForTutor; }

private:
    // The declaration's text: Base64 of UTF-8, shown as nothing when it does not decode.
    static QString decodedDeclaration(const QString& base64);

    SeniorInfo m_seniorDetailInfo;
    QList<InfoCellModel> m_cellArray;
    bool m_isAppliedForTutor = false;
    QPointer<UITableView> m_tableView;      // owned by the view
    QPointer<UIButton> m_btnApplyForTutor;  // owned by the bottom bar
};
