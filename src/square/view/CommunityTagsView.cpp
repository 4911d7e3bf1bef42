#include "square/view/CommunityTagsView.h"

#include "square/model/CommunityRecords.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <algorithm>

namespace {

constexpr qint64 kTagsWayFirst = 1;
constexpr qint64 kTagsWayChange = 2;

const QString kStripChipImages[] = {QStringLiteral("tag_dongman.png"), QStringLiteral("tag_fashion.png"),
                               QStringLiteral("tag_erciyuan.png"), QStringLiteral("tag_homeboy.png")};

std::shared_ptr<TagInfo> makeTagRecord(quint64 id, const QString& name)
{
    auto tag = std::make_shared<TagInfo>();
    tag->tagId = id;
    tag->name = name;
    return tag;
}

bool sameTagRecord(const TagInfo& a, const TagInfo& b)
{
    return a.tagId == b.tagId && a.name == b.name;
}

} // namespace

CommunityTagsView::CommunityTagsView(const QRectF& frame, const TagList& tagArray)
    : UIView(frame)
{
    for (const auto& tag : tagArray)
        if (tag)
            m_saveTagArray << tag;
    m_tagsView = new UIView(bounds());
    m_tagsView->setBackgroundColor(Qt::transparent);
    addSubview(m_tagsView);
    for (const auto& tag : m_saveTagArray)
        m_saveTagIdsArray << tag->tagId;
    loadData();
    showSelectedTags();
}

CommunityTagsView::~CommunityTagsView()
{
    if (m_removeAlert)
        m_removeAlert->setDelegate(nullptr);
}

void CommunityTagsView::loadData()
{
    m_groupService = ZqBaseService::create<GroupService>();
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const std::weak_ptr<bool> alive = m_alive;
    m_groupService->getCommunityTagList(
        kPageSize, kTagsWayFirst,
        [this, alive](const TagList& page) {
            if (!alive.expired())
                pageArrived(page, false);
        },
        [](const QString& text) { ProgressHUDExt::instance().show(true, text); });
}

void CommunityTagsView::pageArrived(const TagList& page, bool keepOnEmpty)
{
    if (keepOnEmpty && page.isEmpty()) {
        ProgressHUDEx::instance().showMsg(kNoMoreText, false, 1.0);
        return;
    }
    m_waitTagArray = page;
    showWaitTags();
}

bool CommunityTagsView::isChosen(const TagInfo& tag) const
{
    return std::any_of(m_saveTagArray.begin(), m_saveTagArray.end(),
                       [&](const std::shared_ptr<TagInfo>& chosen) { return sameTagRecord(*chosen, tag); });
}

void CommunityTagsView::showSelectedTags()
{
    // The old strip or panel may hold the button whose tap is running: it goes after the tap.
    if (m_selectedView) {
        m_selectedView->removeFromSuperview();
        m_selectedView->deleteLater();
    }
    const QRectF area = bounds();
    m_selectedView = new UIView(QRectF(area.x(), area.y(), area.width(), 54));
    m_selectedView->setBackgroundColor(QColor(QStringLiteral("#efefef")));
    m_tagsView->addSubview(m_selectedView);
    for (int i = 0; i < m_saveTagArray.size(); ++i) {
        auto* chip = new UIButton(UIButtonType::Custom, QRectF((i % 5) * 61 + 12, area.y() + 15, 55, 24));
        chip->setBackgroundImage(UIImage::imageNamed(kStripChipImages[i % 4]), UIControlStateFlag::Normal);
        chip->setTitle(m_saveTagArray[i]->name, UIControlStateFlag::Normal);
        chip->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        chip->titleLabel()->setFont(UIFont::systemFontOfSize(10));
        chip->addAction(UIControlEvent::TouchUpInside, [this, chip](UIControl*, UIEvent*) { onclickdeleteTagButton(chip); });
        m_selectedView->addSubview(chip);
    }
}

void CommunityTagsView::showWaitTags()
{
    if (m_waitTagsImageView) {
        m_waitTagsImageView->removeFromSuperview();
        m_waitTagsImageView->deleteLater();
        m_changeButton = nullptr;
    }
    const QRectF area = bounds();
    m_waitTagsImageView = new UIImageView(QRectF(area.x() + 5, area.y() + 54, area.width() - 10, 124));
    m_waitTagsImageView->setImage(UIImage::imageNamed(QStringLiteral("apply_reason.png")));
    m_waitTagsImageView->setUserInteractionEnabled(true);
    m_tagsView->addSubview(m_waitTagsImageView);
    for (int i = 0; i < m_waitTagArray.size(); ++i) {
        const auto& tag = m_waitTagArray[i];
        auto* button = new UIButton(UIButtonType::Custom, QRectF((i % 4) * 75 + 15, 12 + 31 * (i / 4), 60, 24));
        button->setBackgroundImage(UIImage::imageNamed(isChosen(*tag) ? QStringLiteral("tag_selected.png")
                                                                      : QStringLiteral("tags_wait.png")),
                                   UIControlStateFlag::Normal);
        button->setTitle(tag->name, UIControlStateFlag::Normal);
        button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { onclickselectTagButton(button); });
        m_waitTagsImageView->addSubview(button);
    }
    const double panelHeight = m_waitTagsImageView->frame().height();
    m_changeButton = new UIButton(UIButtonType::Custom, QRectF(area.width() - 72, panelHeight - 21, 38, 14));
    m_changeButton->setTitle(platform::localizedString(QStringLiteral("CreateCommunityViewController_Tag_change")),
                             UIControlStateFlag::Normal);
    m_changeButton->setBackgroundColor(Qt::transparent);
    m_changeButton->setTitleColor(QColor(QStringLiteral("#1173d1")), UIControlStateFlag::Normal);
    m_changeButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_changeButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickchangeTagButton(); });
    m_waitTagsImageView->addSubview(m_changeButton);
}

void CommunityTagsView::onclickselectTagButton(UIButton* offered)
{
    const QString name = offered->currentTitle();
    quint64 id = 0;
    for (const auto& tag : m_waitTagArray)
        if (tag->name == name) {
            id = tag->tagId;
            break;
        }
    const auto tag = makeTagRecord(id, name);
    const auto chosen = std::find_if(m_saveTagArray.begin(), m_saveTagArray.end(),
                                     [&](const std::shared_ptr<TagInfo>& t) { return sameTagRecord(*t, *tag); });
    if (chosen != m_saveTagArray.end()) {
        offered->setBackgroundImage(UIImage::imageNamed(QStringLiteral("tags_wait.png")), UIControlStateFlag::Normal);
        m_saveTagArray.erase(chosen);
        m_saveTagIdsArray.removeOne(id);
    } else if (m_saveTagArray.size() >= kMostTags) {
        auto* alert = new UIAlertView(QStringLiteral("提示"), kLimitText, nullptr, QStringLiteral("确定"));
        alert->show();
    } else {
        offered->setBackgroundImage(UIImage::imageNamed(QStringLiteral("tag_selected.png")), UIControlStateFlag::Normal);
        m_saveTagArray << tag;
        m_saveTagIdsArray << id;
    }
    showSelectedTags();
}

void CommunityTagsView::onclickdeleteTagButton(UIButton* chip)
{
    m_deleteTagName = chip->currentTitle();
    if (m_removeAlert)
        m_removeAlert->setDelegate(nullptr);
    m_removeAlert = new UIAlertView(QStringLiteral(" "), platform::format(kRemoveQuestion, m_deleteTagName), this,
                                    platform::localizedString(QStringLiteral("Common_msg_Confirm")),
                                    {platform::localizedString(QStringLiteral("Common_msg_Cancel"))});
    m_removeAlert->show();
}

void CommunityTagsView::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    if (buttonIndex != 0)
        return;
    // The last chosen tag of that name.
    for (qsizetype i = m_saveTagArray.size() - 1; i >= 0; --i) {
        if (m_saveTagArray[i]->name != m_deleteTagName)
            continue;
        m_saveTagIdsArray.removeOne(m_saveTagArray[i]->tagId);
        m_saveTagArray.removeAt(i);
        break;
    }
    showWaitTags();
    showSelectedTags();
}

void CommunityTagsView::onclickchangeTagButton()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const std::weak_ptr<bool> alive = m_alive;
    m_groupService->getCommunityTagList(
        kPageSize, kTagsWayChange,
        [this, alive](const TagList& page) {
            if (!alive.expired())
                pageArrived(page, true);
        },
        [](const QString& text) { ProgressHUDExt::instance().show(true, text); });
    showWaitTags();
}

QList<UIButton*> CommunityTagsView::chips() const
{
    QList<UIButton*> found;
    for (UIView* view : m_selectedView->subviews())
        if (auto* chip = dynamic_cast<UIButton*>(view))
            found << chip;
    return found;
}

QList<UIButton*> CommunityTagsView::offeredButtons() const
{
    QList<UIButton*> found;
    if (!m_waitTagsImageView)
        return found;
    for (UIView* view : m_waitTagsImageView->subviews())
        if (auto* button = dynamic_cast<UIButton*>(view); button && button != m_changeButton)
            found << button;
    return found;
}
