#include "square/controller/ChangeTagsViewController.h"

#include "square/core/LifeSquareContract.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityTagsView.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIButton.h"

#include <QUrl>

std::optional<QString> communityAvatarKeyFromUrl(const QString& avatarUrl)
{
    static const QString marker = QStringLiteral("avatar/");
    const qsizetype at = avatarUrl.lastIndexOf(marker);
    if (at < 0)
        return std::nullopt;
    // The service writes the key percent-encoded into the address; the edit sends the key.
    return QUrl::fromPercentEncoding(avatarUrl.mid(at + marker.size()).toUtf8());
}

ChangeTagsViewController::~ChangeTagsViewController() = default;

void ChangeTagsViewController::initData()
{
    ZqBaseViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void ChangeTagsViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
}

void ChangeTagsViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const auto tags = m_communityDetailInfo ? m_communityDetailInfo->tags.value_or(CommunityTagsView::TagList())
                                            : CommunityTagsView::TagList();
    m_tagsView = new CommunityTagsView(QRectF(0, gNavigationHeaderHeight, view()->bounds().width(), kPickerHeight), tags);
    view()->addSubview(m_tagsView);
    createCommitButton();
}

void ChangeTagsViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("Change_Community_Tags_Title_Normal")));
}

void ChangeTagsViewController::createCommitButton()
{
    m_commitButton = new UIButton(UIButtonType::Custom,
                                  QRectF(40, gNavigationHeaderHeight + 220, view()->bounds().width() - 80, 30));
    m_commitButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("uphand_apply.png")), UIControlStateFlag::Normal);
    m_commitButton->setTitle(platform::localizedString(QStringLiteral("Common_msg_Submit")), UIControlStateFlag::Normal);
    // Dark on the light button picture, as on the other screens that draw their submit on it.
    m_commitButton->setTitleColor(QColor(QStringLiteral("#545353")), UIControlStateFlag::Normal);
    const QPointer<ChangeTagsViewController> self(this);
    m_commitButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->onclickupHandButton();
    });
    view()->addSubview(m_commitButton);
}

EditCommunityInfo ChangeTagsViewController::getEditCommunityInfo() const
{
    EditCommunityInfo edit;
    const CommunityDetailInfo& record = *m_communityDetailInfo;
    edit.tagIds = m_tagsView->saveTagIdsArray();
    edit.name = record.name;
    edit.intro = record.intro;
    if (const auto key = communityAvatarKeyFromUrl(record.avatar))
        edit.avatar = *key;
    edit.communityId = record.communityId;
    QList<quint64> categoryIds;
    for (const auto& category : record.categorys.value_or(QList<std::shared_ptr<CategoryInfo>>()))
        if (category)
            categoryIds << category->categoryId;
    edit.categoryIds = categoryIds;
    return edit;
}

void ChangeTagsViewController::onclickupHandButton()
{
    m_commitButton->setUserInteractionEnabled(false);
    if (!CommonMethods::isNetworkAvaible(true) || !m_communityDetailInfo || m_communityDetailInfo->communityId == 0) {
        m_commitButton->setUserInteractionEnabled(true);
        return;
    }
    const EditCommunityInfo edit = getEditCommunityInfo();
    auto* hud = new HUDPanelView(view());
    hud->setDetailsLabelText(kSubmittingText);
    hud->setRemoveFromSuperViewOnHide(true);
    view()->addSubview(hud);
    hud->show(true);
    m_submitting = hud;

    const QPointer<ChangeTagsViewController> self(this);
    const quint64 communityId = edit.communityId;
    const CommunityTagsView::TagList chosen = m_tagsView->saveTagArray();
    m_groupService->editCommunity(
        edit, std::nullopt,
        // The service stays alive until the answer, so a late success still tells every screen.
        [self, communityId, chosen, service = m_groupService] {
            if (self && self->m_submitting)
                self->m_submitting->hide(true);
            // Every screen of this community takes the new tags, also when this one is closed.
            platform::NotificationCenter::defaultCenter().post(
                LifeSquareObserverInterface::kCommunityTagsChange,
                QVariantMap{{QStringLiteral("id"), communityId}, {QStringLiteral("tags"), QVariant::fromValue(chosen)}});
            ProgressHUDExt::instance().show(true, platform::localizedString(
                                                      QStringLiteral("YbVwCtrlUserFeedback_alert_Msg_SubmitSuccess")));
            if (!self)
                return;
            self->m_commitButton->setUserInteractionEnabled(true);
            zq_popViewControllerAnimated(self, true);
        },
        [self](const QString& text) {
            if (self) {
                if (self->m_submitting)
                    self->m_submitting->hide(true);
                self->m_commitButton->setUserInteractionEnabled(true);
            }
            ProgressHUDExt::instance().show(true, text);
        });
}
