#include "register/guide/controller/QNGuidingSchoolMatesViewController.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/view/QNSingleSchoolMatesViewCell.h"
#include "register/guide/view/QNSurroundingInfoView.h"

#include "register/core/GuideSuggestions.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"

#include <algorithm>

namespace {

const QString kGridCellIdentifier = QStringLiteral("cell");
constexpr int kFirstTileTag = 200;

qint32 countOrZero(const std::optional<QNSchoolMatesInfoModel>& info, qint32 QNSchoolMatesInfoModel::*count)
{
    return info && (*info).*count >= 1 ? (*info).*count : 0;
}

} // namespace

QNGuidingSchoolMatesViewController::QNGuidingSchoolMatesViewController() = default;

QNGuidingSchoolMatesViewController::~QNGuidingSchoolMatesViewController()
{
    if (m_mainTableView) {
        m_mainTableView->setDataSource(nullptr);
        m_mainTableView->setDelegate(nullptr);
    }
    if (m_afNetOperation)
        m_afNetOperation->cancel();
}

QList<QNSchoolMatesModel>& QNGuidingSchoolMatesViewController::datas() const
{
    return GuidingDataSingleton::shareGuidingSingleton().infoDataArr();
}

void QNGuidingSchoolMatesViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::transparent);
    m_cellHeight = gScreenWidth / kTilesPerRow;
    m_mainTableView = new UITableView(QRectF(0, 0, gScreenWidth, view()->bounds().height()));
    m_mainTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_mainTableView->setShowsVerticalScrollIndicator(false);
    m_mainTableView->setBackgroundColor(Qt::transparent);
    m_mainTableView->setDataSource(this);
    m_mainTableView->setDelegate(this);
    view()->addSubview(m_mainTableView);
}

int QNGuidingSchoolMatesViewController::numberOfRowsInSection(UITableView*, int)
{
    return int((datas().size() + kTilesPerRow - 1) / kTilesPerRow);
}

UIView* QNGuidingSchoolMatesViewController::viewForHeaderInSection(UITableView*, int)
{
    const auto& info = GuidingDataSingleton::shareGuidingSingleton().infoModel();
    auto* header = new QNSurroundingInfoView(QRectF(0, 0, gScreenWidth, kHeaderHeight),
                                             countOrZero(info, &QNSchoolMatesInfoModel::townsmenNum),
                                             countOrZero(info, &QNSchoolMatesInfoModel::classmateNum));
    m_schoolmateInfoView = header;
    return header;
}

UITableViewCell* QNGuidingSchoolMatesViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                           const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kGridCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kGridCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        for (int i = 0; i < kTilesPerRow; ++i) {
            auto* tile = new QNSingleSchoolMatesViewCell(QRectF(i * m_cellHeight, 0, m_cellHeight, m_cellHeight));
            tile->setTag(kFirstTileTag + i);
            tile->setOnTap([this](qint32 index) { toggleSelectionAt(index); });
            cell->contentView()->addSubview(tile);
        }
    }
    const QList<QNSchoolMatesModel>& people = datas();
    for (int i = 0; i < kTilesPerRow; ++i) {
        auto* tile = static_cast<QNSingleSchoolMatesViewCell*>(cell->contentView()->viewWithTag(kFirstTileTag + i));
        const qsizetype position = qsizetype(indexPath.row()) * kTilesPerRow + i;
        const bool shown = position < people.size();
        tile->setHidden(!shown);
        if (!shown)
            continue;
        tile->setIndex(qint32(position));
        tile->setModel(people[position]);
    }
    return cell;
}

void QNGuidingSchoolMatesViewController::toggleSelectionAt(qint32 index)
{
    QList<QNSchoolMatesModel>& people = datas();
    if (index < 0 || index >= people.size())
        return;
    people[index].isSelected = !people[index].isSelected;
    const NSIndexPath row = NSIndexPath::indexPathForRow(index / kTilesPerRow, 0);
    if (UITableViewCell* cell = m_mainTableView->cellForRowAtIndexPath(row)) {
        auto* tile = static_cast<QNSingleSchoolMatesViewCell*>(
            cell->contentView()->viewWithTag(kFirstTileTag + index % kTilesPerRow));
        tile->setModel(people[index]);
    }
}

QList<quint64> QNGuidingSchoolMatesViewController::getAllselectedAttentionedUids() const
{
    QList<quint64> uids;
    uids.reserve(20);
    for (const QNSchoolMatesModel& person : datas()) {
        if (person.isSelected)
            uids << person.uid;
    }
    return uids;
}

void QNGuidingSchoolMatesViewController::doUpdateTownsmenCount(qint32 townsmen, qint32 schoolmates)
{
    if (m_schoolmateInfoView)
        m_schoolmateInfoView->modifySchoolmateInfoWithtownsmenCount(std::max(townsmen, 0), std::max(schoolmates, 0));
}

void QNGuidingSchoolMatesViewController::refreshNewDatasWithAreaCode(const QString& areaCode,
                                                                     const QString& highSchoolCode)
{
    GuidingDataSingleton& shared = GuidingDataSingleton::shareGuidingSingleton();
    shared.infoDataArr().clear();
    m_mainTableView->reloadData();
    shared.setInfoModel(std::nullopt);
    m_areaCode = areaCode;
    m_hignSchoolCode = highSchoolCode;
    requestUrlForGuidingInfo();
}

bool QNGuidingSchoolMatesViewController::isLoading() const
{
    return m_maskView && m_maskView->isShowing();
}

void QNGuidingSchoolMatesViewController::requestUrlForGuidingInfo()
{
    if (m_afNetOperation) {
        m_afNetOperation->cancel();
        m_afNetOperation.reset();
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    if (!m_maskView) {
        m_maskView = new HUDPanelView(view());
        m_maskView->setLabelText(QStringLiteral("正在查找同乡和校友"));
        view()->addSubview(m_maskView);
    }
    m_maskView->show(true);
    QNGuideRequestParam param;
    param.areacode = m_areaCode;
    param.highSchoolCode = m_hignSchoolCode;
    param.showInfo = 1;
    const QPointer<QNGuidingSchoolMatesViewController> alive(this);
    m_afNetOperation = QNGuidingNetRequest::netRequestGuidingInfo(
        param, [alive](const QNGuidingNetRequest::OperationPtr&, const QString&, bool success, const QVariant& result) {
            if (alive)
                alive->handleGuidingInfo(success, result);
        });
}

void QNGuidingSchoolMatesViewController::handleGuidingInfo(bool success, const QVariant& result)
{
    m_afNetOperation.reset();
    m_maskView->hide(true);
    GuidingDataSingleton& shared = GuidingDataSingleton::shareGuidingSingleton();
    if (!success)
        return;
    const GuideSuggestions suggestions = GuideSuggestions::parse(result.toMap(), CurUserInfo::instance().qwUid());
    shared.infoDataArr().append(suggestions.people);
    shared.setLoadDataSuccess(!shared.infoDataArr().isEmpty());
    shared.setInfoModel(suggestions.info);
    m_mainTableView->reloadData();
    doUpdateTownsmenCount(suggestions.info.townsmenNum, suggestions.info.classmateNum);
}
