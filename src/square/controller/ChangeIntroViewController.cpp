#include "square/controller/ChangeIntroViewController.h"

#include "square/controller/ChangeTagsViewController.h"
#include "square/core/LifeSquareContract.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextView.h"

namespace {

constexpr double kIntroMessageSeconds = 1.0;

QString introText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

ChangeIntroViewController::~ChangeIntroViewController()
{
    if (m_introTextView)
        m_introTextView->setDelegate(nullptr);
}

void ChangeIntroViewController::initData()
{
    ZqBaseViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void ChangeIntroViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
}

void ChangeIntroViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    if (!m_headerTitle.isEmpty())
        navigationHeader()->setupTitle(m_headerTitle);
}

void ChangeIntroViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const double width = view()->bounds().width();
    m_imageView = new UIImageView(QRectF(5, gNavigationHeaderHeight + 12, width - 10, 165));
    m_imageView->setImage(UIImage::imageNamed(QStringLiteral("apply_reason.png")));
    m_imageView->setUserInteractionEnabled(true);
    view()->addSubview(m_imageView);

    const QRectF frame = m_imageView->frame();
    m_introTextView = new GrowingTextView(QRectF(1, 1, frame.width() - 2, frame.height() - 2));
    m_introTextView->internalTextView()->setTextColor(QColor(QStringLiteral("#4B4B4B")));
    m_introTextView->setFont(UIFont::systemFontOfSize(12));
    m_introTextView->setDelegate(this);
    m_introTextView->setMinNumberOfLines(10);
    m_introTextView->setMaxNumberOfLines(10);
    m_introTextView->setText(m_intro);
    m_imageView->addSubview(m_introTextView);

    m_commitButton = new UIButton(UIButtonType::Custom, QRectF(40, frame.bottom() + 8, width - 80, 36));
    m_commitButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("uphand_apply.png")), UIControlStateFlag::Normal);
    m_commitButton->setTitle(introText("Common_msg_Submit"), UIControlStateFlag::Normal);
    m_commitButton->setTitleColor(QColor(QStringLiteral("#545353")), UIControlStateFlag::Normal);
    m_commitButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    const QPointer<ChangeIntroViewController> self(this);
    m_commitButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->onclickcommitButton();
    });
    view()->addSubview(m_commitButton);

    auto* tap = new UITapGestureRecognizer([self](UIGestureRecognizer*) {
        if (self)
            self->hideKeyboard();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    view()->addGestureRecognizer(tap);
    m_introTextView->becomeFirstResponder();
}

void ChangeIntroViewController::hideKeyboard()
{
    if (m_introTextView && m_introTextView->isFirstResponder())
        m_introTextView->resignFirstResponder();
}

void ChangeIntroViewController::showMessage(const QString& message)
{
    ProgressHUDEx::instance().showMsg(message, false, kIntroMessageSeconds);
}

void ChangeIntroViewController::growingTextViewDidChange(GrowingTextView* textView)
{
    // Text still being composed is not counted until the input method commits it.
    if (!textView->markedText().isEmpty())
        return;
    if (textView->text().size() > kMostLength)
        showMessage(introText("CommunityAndTeam_Create_Input_Length_Is_Over"));
}

EditCommunityInfo ChangeIntroViewController::getEditCommunityInfo(const QString& intro) const
{
    EditCommunityInfo edit;
    if (!m_communityDetailInfo)
        return edit;
    const CommunityDetailInfo& record = *m_communityDetailInfo;
    edit.name = record.name;
    edit.intro = intro;
    edit.communityId = record.communityId;
    if (const auto key = communityAvatarKeyFromUrl(record.avatar))
        edit.avatar = *key;
    QList<quint64> categoryIds;
    for (const auto& category : record.categorys.value_or(QList<std::shared_ptr<CategoryInfo>>()))
        if (category)
            categoryIds << category->categoryId;
    edit.categoryIds = categoryIds;
    QList<quint64> tagIds;
    for (const auto& tag : record.tags.value_or(QList<std::shared_ptr<TagInfo>>()))
        if (tag)
            tagIds << tag->tagId;
    edit.tagIds = tagIds;
    return edit;
}

EditTeamInfo ChangeIntroViewController::getEditTeamInfo(const QString& intro) const
{
    EditTeamInfo edit;
    if (!m_teamDetailInfo)
        return edit;
    const TeamDetailInfo& record = *m_teamDetailInfo;
    edit.teamId = record.teamId;
    // The team edit replaces every field, so the name goes along unchanged.
    edit.name = record.name;
    edit.intro = intro;
    edit.avatar = record.avatar;
    edit.avatarId = record.avatarId;
    for (const auto& category : record.categorys)
        if (category)
            edit.categoryIds << QVariant::fromValue(category->categoryId);
    for (const auto& tag : record.tags)
        if (tag)
            edit.tagIds << QVariant::fromValue(tag->tagId);
    return edit;
}

void ChangeIntroViewController::showSubmitting()
{
    auto* hud = new HUDPanelView(view());
    hud->setDetailsLabelText(kSubmittingText);
    hud->setRemoveFromSuperViewOnHide(true);
    view()->addSubview(hud);
    hud->show(true);
    m_submitting = hud;
}

void ChangeIntroViewController::hideSubmitting()
{
    if (m_submitting)
        m_submitting->hide(true);
}

void ChangeIntroViewController::onclickcommitButton()
{
    m_commitButton->setUserInteractionEnabled(false);
    const auto done = [this] { m_commitButton->setUserInteractionEnabled(true); };
    hideKeyboard();
    const bool hasRecord = m_isCommunity ? (m_communityDetailInfo && m_communityDetailInfo->communityId != 0)
                                         : (m_teamDetailInfo && m_teamDetailInfo->teamId != 0);
    if (!hasRecord)
        return done();
    const QString typed = m_introTextView->text();
    if (typed.trimmed().isEmpty()) {
        showMessage(introText("CommunityAndTeam_Create_Intro_Empty"));
        return done();
    }
    const QString current = m_isCommunity ? m_communityDetailInfo->intro : m_teamDetailInfo->intro;
    if (typed == current) {
        showMessage(kUnchangedText);
        return done();
    }
    if (typed.size() > kMostLength) {
        showMessage(introText("CommunityAndTeam_Create_Input_Length_Is_Over"));
        return done();
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return done();
    m_textValue = typed;
    showSubmitting();
    if (m_isCommunity)
        submitCommunity();
    else
        submitTeam();
}

void ChangeIntroViewController::submitCommunity()
{
    const QPointer<ChangeIntroViewController> self(this);
    const QString intro = m_textValue;
    const std::shared_ptr<CommunityDetailInfo> record = m_communityDetailInfo;
    m_groupService->editCommunity(
        getEditCommunityInfo(intro), std::nullopt,
        [self, record, intro] {
            // The shared record takes the text only now that the server has it.
            record->intro = intro;
            platform::NotificationCenter::defaultCenter().post(
                LifeSquareObserverInterface::kCommunityIntroChange,
                QVariantMap{{QStringLiteral("id"), record->communityId}, {QStringLiteral("intro"), intro}});
            if (!self)
                return;
            self->hideSubmitting();
            self->showMessage(kCommunityDoneText);
            self->m_commitButton->setUserInteractionEnabled(true);
            zq_popViewControllerAnimated(self, true);
        },
        [self](const QString& message) {
            if (self) {
                self->hideSubmitting();
                self->m_commitButton->setUserInteractionEnabled(true);
            }
            ProgressHUDExt::instance().show(true, message);
        });
}

void ChangeIntroViewController::submitTeam()
{
    const QPointer<ChangeIntroViewController> self(this);
    const QString intro = m_textValue;
    const std::shared_ptr<TeamDetailInfo> record = m_teamDetailInfo;
    m_groupService->editTeamWithInfo(
        getEditTeamInfo(intro), std::nullopt,
        [self, record, intro] {
            record->intro = intro;
            platform::NotificationCenter::defaultCenter().post(
                LifeSquareObserverInterface::kTeamIntroChange,
                QVariantMap{{QStringLiteral("id"), record->teamId}, {QStringLiteral("intro"), intro}});
            if (!self)
                return;
            self->hideSubmitting();
            self->m_commitButton->setUserInteractionEnabled(true);
            zq_popViewControllerAnimated(self, true);
            ProgressHUDEx::instance().showMsg(kTeamDoneText, false, kIntroMessageSeconds);
        },
        [self](const QString& message) {
            if (!self)
                return;
            self->hideSubmitting();
            self->m_commitButton->setUserInteractionEnabled(true);
            self->showMessage(message);
        });
}
