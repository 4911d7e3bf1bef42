#include "personal_home/controller/PeopleInfoViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"

#include "org/core/OrgInterface.h"

#include "register/core/RegionDao.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

namespace {

const QString kAvatarCell = QStringLiteral("PeopleInfoAvatarCell");
const QString kValueCell = QStringLiteral("PeopleInfoValueCell");
const QColor kTitleColor(51, 51, 51);
const QColor kValueColor(136, 136, 136);
constexpr int kAvatarTag = 1;

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

PeopleInfoViewController::PeopleInfoViewController()
    : m_profile(CurUserInfo::instance().detailUserInfo())
    , m_changes(changesHost())
{
    m_observers.addObserverExt(PersonalHomeInterfaceInstance::kLoginUserAvatarUpdatedNotification,
                               [this](const platform::Notification&) {
                                   if (m_tableView)
                                       m_tableView->reloadData();
                               });
}

PeopleInfoViewController::~PeopleInfoViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

PeopleInfoChanges::Host PeopleInfoViewController::changesHost()
{
    const QPointer<PeopleInfoViewController> self(this);
    PeopleInfoChanges::Host host = PeopleInfoChanges::withLoadingOverlay(this);
    host.showSaving = [self, overlay = host.showSaving](const QString& text) {
        // A read sent before the change may answer after it: its answer is dropped.
        if (self)
            ++self->m_readGeneration;
        overlay(text);
    };
    host.signatureSaved = [self](const DetailUserInfoPtr& profile) {
        self->showProfile(profile);
        // Read again after the change, so the stored profile ends as the service holds it.
        self->readProfile();
    };
    host.studentInfoSaved = [self] { self->readProfile(); };
    return host;
}

void PeopleInfoViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(localized("YbQXVwCtrlPeopleInfo_lb_Title"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void PeopleInfoViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight),
                                  UITableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    rebuildRows();
}

void PeopleInfoViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    readProfile();
}

// MARK: reading

void PeopleInfoViewController::readProfile()
{
    const auto users = UserInterface::singleton();
    if (!users)
        return;
    const QPointer<PeopleInfoViewController> self(this);
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    const int generation = ++m_readGeneration;
    users->userInfoFromNetWithUid(uid, [self, uid, generation](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                               const std::optional<platform::Error>&) {
        // Without the service's answer the page keeps the stored profile it shows.
        if (!info || info->qwUid != uid)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, info, generation] {
            // Only the latest read counts.
            if (self && generation == self->m_readGeneration)
                self->showProfile(info);
        });
    });
}

void PeopleInfoViewController::showProfile(const DetailUserInfoPtr& profile)
{
    m_profile = profile;
    rebuildRows();
    if (isStudent())
        readStudentInfo();
}

void PeopleInfoViewController::readStudentInfo()
{
    const auto org = OrgInterface::singleton();
    if (!org || !m_profile)
        return;
    const QPointer<PeopleInfoViewController> self(this);
    const std::uint64_t uid = m_profile->qwUid;
    dispatch_async_counted(platform::DispatchQueue::global(), [self, org, uid] {
        const std::optional<QVariantMap> record = org->studentInfoOfUid(uid);
        if (!record)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, record] {
            if (!self)
                return;
            self->m_studentInfo = *record;
            self->rebuildRows();
        });
    });
}

bool PeopleInfoViewController::isStudent() const
{
    return m_profile && m_profile->dwType == PeopleInfoChanges::kStudentType;
}

QString PeopleInfoViewController::homeTownText() const
{
    // A student's home town is the class service's region code; anyone else's the two names.
    const QVariant code = m_studentInfo.value(QStringLiteral("nativecode"));
    if (isStudent() && !code.toString().isEmpty())
        return RegionDao::shareRegionDao()->getFullSectionNameWithCode(code);
    if (!m_profile)
        return QString();
    QStringList names{m_profile->strProvince.trimmed(), m_profile->strCity.trimmed()};
    names.removeAll(QString());
    return names.join(u' ');
}

QString PeopleInfoViewController::highSchoolCode() const
{
    return m_studentInfo.value(QStringLiteral("highschoolcode")).toString();
}

void PeopleInfoViewController::rebuildRows()
{
    const QString signature = m_profile ? m_profile->strSignature : QString();
    const QString name = m_profile ? m_profile->strUserName : QString();
    QList<Row> person{
        {localized("PeopleInfoViewController_row_Name"), name, {}},
        {localized("YbQXVwCtrlPeopleInfo_lb_Text_Hometown"), homeTownText(), [this] { m_changes.changeHomeTown(m_profile); }},
    };
    if (isStudent())
        person.append({localized("YbQXVwCtrlPeopleInfo_lb_Text_HightSchool"),
                       RegionDao::shareRegionDao()->getHighSchoolNameWithCode(highSchoolCode()),
                       [this] { m_changes.changeHighSchool(highSchoolCode()); }});
    const QString signatureTitle = localized("PersonHomeViewController_lb_Signature");
    m_sections = {
        {{localized("PeopleInfoViewController_row_Avatar"), QString(),
          [this] { zq_pushViewController(this, new YbQXVwPeopleSetAvatarBaseController, true); }}},
        person,
        {{signatureTitle, signature, [this, signatureTitle] {
              m_changes.changeSignature(signatureTitle, m_profile ? m_profile->strSignature : QString(), m_profile);
          }}},
    };
    if (m_tableView)
        m_tableView->reloadData();
}

// MARK: table

int PeopleInfoViewController::numberOfRowsInSection(UITableView*, int section)
{
    return section >= 0 && section < m_sections.size() ? int(m_sections.at(section).size()) : 0;
}

qreal PeopleInfoViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    return indexPath.section() == 0 ? kAvatarRowHeight : kRowHeight;
}

UITableViewCell* PeopleInfoViewController::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    const Row row = m_sections.value(indexPath.section()).value(indexPath.row());
    const bool avatar = indexPath.section() == 0;
    const QString identifier = avatar ? kAvatarCell : kValueCell;
    UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Value1, identifier);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
        cell->textLabel()->setTextColor(kTitleColor);
        cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(14));
        cell->detailTextLabel()->setTextColor(kValueColor);
        if (avatar) {
            const qreal width = table->frame().width();
            auto* avatarView = new CircleAvatarView(
                QRectF(width - 34 - kAvatarSize, (kAvatarRowHeight - kAvatarSize) / 2, kAvatarSize, kAvatarSize));
            avatarView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin);
            avatarView->setTag(kAvatarTag);
            cell->contentView()->addSubview(avatarView);
        }
    }
    cell->textLabel()->setText(row.title);
    cell->detailTextLabel()->setText(row.value);
    cell->setAccessoryType(row.edit ? UITableViewCellAccessoryType::DisclosureIndicator : UITableViewCellAccessoryType::None);
    cell->setSelectionStyle(row.edit ? UITableViewCellSelectionStyle::Default : UITableViewCellSelectionStyle::None);
    if (avatar) {
        if (auto* avatarView = dynamic_cast<CircleAvatarView*>(cell->contentView()->viewWithTag(kAvatarTag)))
            setAvatarWithUid(avatarView, CurUserInfo::instance().qwUid());
    }
    return cell;
}

void PeopleInfoViewController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    const Row row = m_sections.value(indexPath.section()).value(indexPath.row());
    if (row.edit)
        row.edit();
}
