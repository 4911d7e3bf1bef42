#pragma once

#include "register/guide/net/QNGuidingNetRequest.h"
#include "register/guide/view/QNSurroundingInfoView.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>

class HUDPanelView;
class QNSingleSchoolMatesViewCell;
struct QNSchoolMatesModel;

// The follow step's grid of suggested townsmen and schoolmates: square tiles, four to a row,
// under a line with the two counts. The people are the guide's shared list
// (GuidingDataSingleton::infoDataArr), so a choice made here is the shared record's; a reload for
// corrected codes replaces the list, and with it every choice.
class QNGuidingSchoolMatesViewController : public UIViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate {
public:
    static constexpr int kTilesPerRow = 4;
    static constexpr qreal kHeaderHeight = 35;

    QNGuidingSchoolMatesViewController();
    // Cancels the running request.
    ~QNGuidingSchoolMatesViewController() override;

    void viewDidLoad() override;

    // Empties the list and the shared counts, then asks for the people of the new codes.
    void refreshNewDatasWithAreaCode(const QString& areaCode, const QString& highSchoolCode);
    void requestUrlForGuidingInfo();
    // The header's counts, a negative one shown as 0.
    void doUpdateTownsmenCount(qint32 townsmen, qint32 schoolmates);
    // The chosen people's ids, in list order.
    QList<quint64> getAllselectedAttentionedUids() const;

    // The people shown: the guide's shared list.
    QList<QNSchoolMatesModel>& datas() const;
    qreal cellHeight() const { return m_cellHeight; }
    UITableView* mainTableView() const { return m_mainTableView; }
    QNSurroundingInfoView* schoolmateInfoView() const { return m_schoolmateInfoView; }
    // The loading overlay while a request runs.
    bool isLoading() const;

    int numberOfRowsInSection(UITableView*, int) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return m_cellHeight; }
    qreal heightForHeaderInSection(UITableView*, int) override { return kHeaderHeight; }
    UIView* viewForHeaderInSection(UITableView*, int) override;

private:
    void handleGuidingInfo(bool success, const QVariant& result);
    // Flips the choice of the person at that place of the list, when there is one.
    void toggleSelectionAt(qint32 index);

    qreal m_cellHeight = 0;
    UITableView* m_mainTableView = nullptr; // owned by the view
    QNGuidingNetRequest::OperationPtr m_afNetOperation;
    // The table owns the header it shows; it asks again after a reload, and the same counts
    // come back.
    QPointer<QNSurroundingInfoView> m_schoolmateInfoView;
    QString m_areaCode;
    QString m_hignSchoolCode;
    HUDPanelView* m_maskView = nullptr; // owned by the view
};
