#include "find_friend/junior_and_senior/controller/SeniorTutorDetailInfoViewController.h"

#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"
#include "find_friend/junior_and_senior/view/SeniorDetailInfoCell.h"
#include "find_friend/junior_and_senior/view/detail/WelcomeGuideNames.h"

#include "user/core/CurUserInfo.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <QStringDecoder>

namespace {

const QString kApplyTitle = QStringLiteral("申请辅导");
const QString kAppliedTitle = QStringLiteral("已经申请");

} // namespace

SeniorTutorDetailInfoViewController::SeniorTutorDetailInfoViewController(const SeniorInfo& senior)
    : m_seniorDetailInfo(senior)
{
}

SeniorTutorDetailInfoViewController::~SeniorTutorDetailInfoViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void SeniorTutorDetailInfoViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(m_seniorDetailInfo.sex == 2 ? QStringLiteral("学姐详情") : QStringLiteral("学长详情"));
    view()->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    if (!m_tableView)
        createTableView();
    creatFooterView();

    const QPointer<SeniorTutorDetailInfoViewController> self(this);
    WelcomeNewNetRequest::netReqJudgeJuniorIsAppliedToSeniorTutorByJuniorID(
        CurUserInfo::instance().qwUid(), m_seniorDetailInfo.uid,
        [self](qint64 count) {
            dispatch_async_counted(platform::DispatchQueue::main(), [self, count] {
                if (!self)
                    return;
                self->m_isAppliedForTutor = count > 0;
                self->changeBtnStatus();
            });
        },
        [self](const QString&) {
            platform::DispatchQueue::main()->async([self] {
                if (!self)
                    return;
                self->m_isAppliedForTutor = false;
                self->changeBtnStatus();
            });
        });
    updateUserDetailInfo();
}

void SeniorTutorDetailInfoViewController::createTableView()
{
    const qreal top = navigationHeader()->headerView()->frame().height() + 9;
    m_tableView = new UITableView(QRectF(15, top, 290, 450), UITableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
}

void SeniorTutorDetailInfoViewController::creatFooterView()
{
    const qreal width = view()->frame().width();
    auto* bar = new UIView(QRectF(0, view()->frame().height() - 60, width, 60));
    bar->setBackgroundColor(Qt::transparent);
    auto* background = new UIImageView(UIImage::imageNamed(QStringLiteral("buttonBackGround.png")));
    background->setFrame(QRectF(0, 0, width, 60));
    bar->addSubview(background);
    m_btnApplyForTutor = new UIButton(UIButtonType::Custom, QRectF(15, 10, 290, 40));
    m_btnApplyForTutor->setBackgroundColor(Qt::transparent);
    m_btnApplyForTutor->setBackgroundImage(UIImage::imageNamed(QStringLiteral("common_sure_button_bg.png")),
                                           UIControlStateFlag::Normal);
    m_btnApplyForTutor->setTitle(kApplyTitle, UIControlStateFlag::Normal);
    bar->addSubview(m_btnApplyForTutor);
    view()->addSubview(bar);
    view()->bringSubviewToFront(bar);
}

void SeniorTutorDetailInfoViewController::updateUserDetailInfo()
{
    makeDetailInfoCell();
    m_tableView->reloadData();
}

void SeniorTutorDetailInfoViewController::makeDetailInfoCell()
{
    const SeniorInfo& senior = m_seniorDetailInfo;
    m_cellArray.append({QString(), QString(), InfoCellModel::Avatar});
    m_cellArray.append({QStringLiteral("姓名"), senior.name, InfoCellModel::Text});
    m_cellArray.append({QStringLiteral("专业"), welcome_guide::className(senior.joinDate, senior.professionalName),
                        InfoCellModel::Text});
    m_cellArray.append({QStringLiteral("籍贯"), welcome_guide::fullSectionName(senior.hometownCode), InfoCellModel::Text});
    m_cellArray.append({QStringLiteral("高中"), welcome_guide::highSchoolName(senior.highSchoolCode), InfoCellModel::Text});
    m_cellArray.append({QString(), decodedDeclaration(senior.seniorDeclar), InfoCellModel::Declaration});
}

QString SeniorTutorDetailInfoViewController::decodedDeclaration(const QString& base64)
{
    const auto bytes = QByteArray::fromBase64Encoding(base64.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return QString();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(*bytes);
    return utf8.hasError() ? QString() : text;
}

void SeniorTutorDetailInfoViewController::changeBtnStatus()
{
    m_btnApplyForTutor->removeTarget(this, UIControlEvent::TouchUpInside);
    if (m_isAppliedForTutor) {
        m_btnApplyForTutor->setTitle(kAppliedTitle, UIControlStateFlag::Normal);
        m_btnApplyForTutor->setEnabled(false);
        m_btnApplyForTutor->setBackgroundImage(UIImage::imageNamed(QStringLiteral("appliedButtonbkg.png")),
                                               UIControlStateFlag::Normal);
        return;
    }
    m_btnApplyForTutor->setTitle(kApplyTitle, UIControlStateFlag::Normal);
    m_btnApplyForTutor->setEnabled(true);
    m_btnApplyForTutor->setBackgroundImage(UIImage::imageNamed(QStringLiteral("applyButtonbkg.png")),
                                           UIControlStateFlag::Normal);
    m_btnApplyForTutor->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { applyForTutor(); });
}

void SeniorTutorDetailInfoViewController::applyForTutor()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    m_btnApplyForTutor->setUserInteractionEnabled(false);
    const QPointer<SeniorTutorDetailInfoViewController> self(this);
    // The junior's unit is the signed-in user's, known from the login on.
    const CurUserInfo& me = CurUserInfo::instance();
    WelcomeNewNetRequest::netReqJuniorApplyForSeniorToTutorWithJuniorID(
        me.qwUid(), m_seniorDetailInfo.uid, me.dwUnitId(),
        [self] {
            if (!self)
                return;
            self->m_btnApplyForTutor->setUserInteractionEnabled(true);
            ProgressHUDEx::instance().showDetailMsg(QStringLiteral("申请成功，请耐心等待。"), kApplyMessageSeconds);
            self->m_isAppliedForTutor = true;
            self->changeBtnStatus();
        },
        [self](const QString&) {
            ProgressHUDEx::instance().showDetailMsg(QStringLiteral("申请失败，请重新申请辅导。"), kApplyMessageSeconds);
            if (self)
                self->m_btnApplyForTutor->setUserInteractionEnabled(true);
        });
}

int SeniorTutorDetailInfoViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_cellArray.size());
}

qreal SeniorTutorDetailInfoViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    return row >= 0 && row < m_cellArray.size() ? SeniorDetailInfoCell::heightForModel(m_cellArray.at(row)) : 0;
}

UITableViewCell* SeniorTutorDetailInfoViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                            const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<SeniorDetailInfoCell*>(
        tableView->dequeueReusableCellWithIdentifier(SeniorDetailInfoCell::kReuseIdentifier));
    if (!cell)
        cell = new SeniorDetailInfoCell(UITableViewCellStyle::Default, SeniorDetailInfoCell::kReuseIdentifier);
    const int row = indexPath.row();
    if (row >= 0 && row < m_cellArray.size())
        cell->showModel(m_cellArray.at(row), tableView->frame().width(), m_seniorDetailInfo.uid);
    return cell;
}
