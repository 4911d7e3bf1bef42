#include "square/view/form/CreateCommunityAndTeamIntroTextView.h"

#include "square/view/form/CreateCommunityAndTeamSeperatorLineView.h"
#include "square/view/form/detail/ComposingText.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"

namespace {

constexpr double kIntroTitleHeight = 32;

} // namespace

CreateCommunityAndTeamIntroTextView::CreateCommunityAndTeamIntroTextView(const QRectF& frame, const QString& title)
    : UIView(frame)
{
    setBackgroundColor(Qt::white);
    const QRectF area = bounds();
    m_lineView = new CreateCommunityAndTeamSeperatorLineView(QRectF(0, 0, area.width(), kIntroTitleHeight), title);
    addSubview(m_lineView);

    const QRectF marker(0, kIntroTitleHeight, area.width(), area.height() - kIntroTitleHeight);
    m_introFaileImageView = new UIImageView(marker);
    m_introFaileImageView->setImage(UIImage::imageNamed(QStringLiteral("faile_community_intro.png")));
    m_introFaileImageView->setHidden(true);
    addSubview(m_introFaileImageView);

    m_introTextView = new UITextView(QRectF(31, marker.top() + 15, area.width() - 45, marker.height() - 30));
    m_introTextView->setFont(UIFont::systemFontOfSize(14));
    m_introTextView->setBackgroundColor(Qt::transparent);
    m_introTextView->setDelegate(this);
    addSubview(m_introTextView);
}

CreateCommunityAndTeamIntroTextView::~CreateCommunityAndTeamIntroTextView()
{
    m_introTextView->setDelegate(nullptr);
    m_delegate = nullptr;
}

void CreateCommunityAndTeamIntroTextView::textViewDidChange(UITextView* textView)
{
    const square_form::ComposingText input = square_form::composingTextOf(*textView);
    if (input.text.isEmpty())
        m_stringBefore.reset();
    if (square_form::inputModePrimaryLanguage() == square_form::kSimplifiedChinese && input.hasMarkedText()) {
        const QString candidate = square_form::committedCandidate(input, m_stringBefore);
        if (!candidate.isEmpty()) {
            judgeString(candidate);
            return;
        }
        m_stringBefore.reset();
        if (!m_introFaileImageView->isHidden()) {
            notShowMessage();
            m_introFaileImageView->setHidden(true);
        }
        return;
    }
    m_stringBefore = input.text;
    judgeString(input.text);
}

void CreateCommunityAndTeamIntroTextView::judgeString(const QString& intro)
{
    if (intro.size() > kMaxLength) {
        m_introFaileImageView->setHidden(false);
        showMessage();
    } else {
        notShowMessage();
        m_introFaileImageView->setHidden(true);
    }
}

void CreateCommunityAndTeamIntroTextView::showMessage()
{
    if (!m_isShowIntroTipView && m_delegate)
        m_delegate->showIntroLimitMessage(platform::localizedString(QStringLiteral("CommunityAndTeam_Create_Input_Length_Is_Over")));
}

void CreateCommunityAndTeamIntroTextView::notShowMessage()
{
    if (m_isShowIntroTipView && m_delegate)
        m_delegate->showIntroLimitMessage(std::nullopt);
}

void CreateCommunityAndTeamIntroTextView::textViewDidBeginEditing(UITextView* textView)
{
    // The owner clears the flag when it hides the tip.
    if (m_isShowIntroTipView && textView->text().size() <= kMaxLength && m_delegate)
        m_delegate->showIntroLimitMessage(std::nullopt);
}
