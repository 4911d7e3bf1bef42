#pragma once

#include "uikit/UITextView.h"
#include "uikit/UIView.h"

#include <optional>

class CreateCommunityAndTeamSeperatorLineView;
class UIImageView;

// What the introduction field asks of its form. Optional.
class CreateCommunityAndTeamIntroViewDelegate {
public:
    virtual ~CreateCommunityAndTeamIntroViewDelegate() = default;
    // A text to show in the introduction tip, or std::nullopt to hide it.
    virtual void showIntroLimitMessage(const std::optional<QString>& /*message*/) {}
};

// The introduction field of the community and team forms: a title band, then a text view over
// a failure marker. An introduction holds at most 140 UTF-16 units; a longer one shows the
// marker and asks the form for the tip. Only the simplified Chinese input method's composition
// is left unjudged; with any other input method (traditional Chinese too) the composition
// counts. The owner screen sets `isShowIntroTipView` while it shows the tip. Main thread.
class CreateCommunityAndTeamIntroTextView : public UIView, private UITextViewDelegate {
public:
    static constexpr qsizetype kMaxLength = 140;

    CreateCommunityAndTeamIntroTextView(const QRectF& frame, const QString& title);
    ~CreateCommunityAndTeamIntroTextView() override;

    UITextView* introTextView() const { return m_introTextView; }
    UIImageView* introFaileImageView() const { return m_introFaileImageView; }
    CreateCommunityAndTeamSeperatorLineView* introLineView() const { return m_lineView; }
    const std::optional<QString>& stringBefore() const { return m_stringBefore; }

    CreateCommunityAndTeamIntroViewDelegate* delegate() const { return m_delegate; }
    // Not owned; cleared before the delegate goes.
    void setDelegate(CreateCommunityAndTeamIntroViewDelegate* delegate) { m_delegate = delegate; }
    bool isShowIntroTipView() const { return m_isShowIntroTipView; }
    void setIsShowIntroTipView(bool shown) { m_isShowIntroTipView = shown; }

    void judgeString(const QString& intro);

private:
    void showMessage();
    void notShowMessage();
    void textViewDidChange(UITextView* textView) override;
    void textViewDidBeginEditing(UITextView* textView) override;

    UITextView* m_introTextView = nullptr;                    // owned as a subview
    UIImageView* m_introFaileImageView = nullptr;             // owned as a subview
    CreateCommunityAndTeamSeperatorLineView* m_lineView = nullptr; // owned as a subview
    CreateCommunityAndTeamIntroViewDelegate* m_delegate = nullptr;
    bool m_isShowIntroTipView = false;
    std::optional<QString> m_stringBefore;
};
