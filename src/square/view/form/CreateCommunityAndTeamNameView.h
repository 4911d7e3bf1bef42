#pragma once

#include "platform/NotificationCenter.h"

#include "uikit/UITextField.h"
#include "uikit/UIView.h"

#include <optional>

class CreateCommunityAndTeamSeperatorLineView;
class UIImageView;

// What the name field asks of its form. Every operation is optional.
class CommunityAndTeamNameViewDelegate {
public:
    virtual ~CommunityAndTeamNameViewDelegate() = default;
    // A text to show in the name tip, or std::nullopt to hide it.
    virtual void showNameLimitMessage(const std::optional<QString>& /*message*/) {}
    // The keyboard's Next key.
    virtual void gotoNextEvent() {}
};

// The name field of the community and team forms: a title band, then a text field over a
// failure marker. It judges the committed text while the user types (at most 30 UTF-16 units
// of ASCII letters, digits, underscores and the ideographs U+4E00 to U+9FA5), shows the marker
// for a bad name and asks its form to show or hide the tip. Text still being composed by a
// Chinese input method is not judged. The tip is drawn by the owner screen, which also sets
// `isShowTipView` while it shows one. Main thread.
class CreateCommunityAndTeamNameView : public UIView, private UITextFieldDelegate {
public:
    static constexpr qsizetype kMaxLength = 30;
    static constexpr double kTitleHeight = 32;

    CreateCommunityAndTeamNameView(const QRectF& frame, const QString& title);
    ~CreateCommunityAndTeamNameView() override;

    UITextField* nameTextField() const { return m_nameTextField; }
    UIImageView* nameFaileImageView() const { return m_nameFaileImageView; }
    CreateCommunityAndTeamSeperatorLineView* nameLineView() const { return m_nameLineView; }
    const QString& regexString() const { return m_regexString; }
    const std::optional<QString>& stringBefore() const { return m_stringBefore; }

    CommunityAndTeamNameViewDelegate* delegate() const { return m_delegate; }
    // Not owned; cleared before the delegate goes.
    void setDelegate(CommunityAndTeamNameViewDelegate* delegate) { m_delegate = delegate; }
    bool isShowTipView() const { return m_isShowTipView; }
    void setIsShowTipView(bool shown) { m_isShowTipView = shown; }

    void textFiledEditChanged();
    void judgeString(const QString& name);
    bool isMatchRegex(const QString& text) const;

private:
    void showMessage(const std::optional<QString>& message);
    void textFieldDidBeginEditing(UITextField* field) override;
    bool textFieldShouldReturn(UITextField* field) override;

    UITextField* m_nameTextField = nullptr;                     // owned as a subview
    UIImageView* m_nameFaileImageView = nullptr;                // owned as a subview
    CreateCommunityAndTeamSeperatorLineView* m_nameLineView = nullptr; // owned as a subview
    CommunityAndTeamNameViewDelegate* m_delegate = nullptr;
    bool m_isShowTipView = false;
    QString m_regexString;
    std::optional<QString> m_stringBefore;
    platform::ObserverToken m_changeObservation;
};
