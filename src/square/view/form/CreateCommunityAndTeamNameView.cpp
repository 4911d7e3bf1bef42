#include "square/view/form/CreateCommunityAndTeamNameView.h"

#include "square/view/form/CreateCommunityAndTeamSeperatorLineView.h"
#include "square/view/form/detail/ComposingText.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"

#include <QRegularExpression>

namespace {

QString nameText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

CreateCommunityAndTeamNameView::CreateCommunityAndTeamNameView(const QRectF& frame, const QString& title)
    : UIView(frame)
    , m_regexString(QStringLiteral("^[a-zA-Z0-9_\u4e00-\u9fa5]+$"))
{
    setBackgroundColor(Qt::white);
    const QRectF area = bounds();
    m_nameLineView = new CreateCommunityAndTeamSeperatorLineView(QRectF(0, 0, area.width(), kTitleHeight), title);
    addSubview(m_nameLineView);

    m_nameFaileImageView = new UIImageView(QRectF(0, kTitleHeight, area.width(), 38));
    m_nameFaileImageView->setImage(UIImage::imageNamed(QStringLiteral("faile_community_intro.png")));
    m_nameFaileImageView->setHidden(true);
    addSubview(m_nameFaileImageView);

    m_nameTextField = new UITextField(QRectF(31, kTitleHeight, area.width() - 31, 38));
    m_nameTextField->setFont(UIFont::systemFontOfSize(14));
    m_nameTextField->setReturnKeyType(UIReturnKeyType::Next);
    m_nameTextField->setDelegate(this);
    addSubview(m_nameTextField);

    m_changeObservation = platform::NotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, [this](const platform::Notification&) { textFiledEditChanged(); },
        m_nameTextField);
}

CreateCommunityAndTeamNameView::~CreateCommunityAndTeamNameView()
{
    m_changeObservation = {};
    m_nameTextField->setDelegate(nullptr);
    m_delegate = nullptr;
}

void CreateCommunityAndTeamNameView::textFiledEditChanged()
{
    const square_form::ComposingText input = square_form::composingTextOf(*m_nameTextField);
    if (input.text.isEmpty())
        m_stringBefore.reset();
    const QString language = square_form::inputModePrimaryLanguage();
    const bool chinese = language == square_form::kSimplifiedChinese || language == square_form::kTraditionalChinese;
    if (chinese && input.hasMarkedText()) {
        LOG_DEBUG("position %lld, %lld", qint64(input.markedStart), qint64(input.markedLength));
        const QString candidate = square_form::committedCandidate(input, m_stringBefore);
        if (!candidate.isEmpty()) {
            judgeString(candidate);
            return;
        }
        // Nothing committed is left: whatever was wrong went with it.
        if (!m_nameFaileImageView->isHidden() && m_isShowTipView && m_delegate)
            m_delegate->showNameLimitMessage(std::nullopt);
        m_nameFaileImageView->setHidden(true);
        m_isShowTipView = false;
        m_stringBefore.reset();
        return;
    }
    m_stringBefore = input.text;
    judgeString(input.text);
}

void CreateCommunityAndTeamNameView::judgeString(const QString& name)
{
    const bool matches = isMatchRegex(name);
    if (matches && name.size() > kMaxLength) {
        showMessage(nameText("CommunityAndTeam_Create_Input_Length_Is_Over"));
        m_nameFaileImageView->setHidden(false);
    } else if (!matches) {
        showMessage(nameText("CommunityAndTeam_Create_Name_Illegal"));
        m_nameFaileImageView->setHidden(false);
    } else if (m_isShowTipView) {
        showMessage(std::nullopt);
        m_nameFaileImageView->setHidden(true);
    }
}

bool CreateCommunityAndTeamNameView::isMatchRegex(const QString& text) const
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(m_regexString));
    return pattern.match(text).hasMatch();
}

void CreateCommunityAndTeamNameView::showMessage(const std::optional<QString>& message)
{
    if (!m_delegate)
        return;
    // A tip already shown keeps its text; a hide goes only to a shown tip.
    if (message.has_value() != m_isShowTipView)
        m_delegate->showNameLimitMessage(message);
}

void CreateCommunityAndTeamNameView::textFieldDidBeginEditing(UITextField* field)
{
    const QString current = field->text();
    if (m_isShowTipView && current.size() <= kMaxLength && isMatchRegex(current)) {
        if (m_delegate)
            m_delegate->showNameLimitMessage(std::nullopt);
        m_isShowTipView = false;
    }
}

bool CreateCommunityAndTeamNameView::textFieldShouldReturn(UITextField*)
{
    LOG_INFO("-----  跳转到下一项");
    if (m_delegate)
        m_delegate->gotoNextEvent();
    return true;
}
