#pragma once

#include "uikit/UIButton.h"
#include "uikit/UIView.h"

#include <QPointer>

class UIImageView;

// Told when the header's chosen tab changes. Main thread.
class YbQXAddrBookHeaderViewDelegate {
public:
    virtual ~YbQXAddrBookHeaderViewDelegate() = default;
    virtual void onSelectAtAddrBookHeadButtonClicked(UIButton* /*button*/) {}
};

// The mention picker's two tabs, the follows (tag 0) and the school's organisation (tag 1), on a
// segment background, with a bar sliding under the chosen one. The chosen tab's title is orange,
// the other's grey. Main thread.
class YbQXAddrBookHeaderView : public UIView {
public:
    static constexpr double kBarWidth = 160;
    static constexpr double kBarHeight = 3;
    static const QColor kChosenTitleColor;
    static const QColor kTitleColor;

    // The frame's height is replaced by the navigation header's height; the owner sets the
    // final frame.
    explicit YbQXAddrBookHeaderView(const QRectF& frame);
    ~YbQXAddrBookHeaderView() override;

    YbQXAddrBookHeaderViewDelegate* delegate() const { return m_delegate; }
    // Not owned; cleared with the header.
    void setDelegate(YbQXAddrBookHeaderViewDelegate* delegate) { m_delegate = delegate; }

    UIImageView* ivBg() const { return m_ivBg; }
    UIButton* btnFrnd() const { return m_btnFrnd; }
    UIButton* btnOrg() const { return m_btnOrg; }
    UIImageView* selectImageView() const { return m_selectImageView; }
    UIButton* lastClickedButton() const { return m_lastClickedButton; }

    void layoutSubviews() override;
    // The tabs' action: a tab other than the chosen one becomes chosen and is reported.
    void onButtonClicked(UIControl* sender);
    // 0 chooses the follows tab, 1 the organisation tab, as a tap would; other values do nothing.
    void setAddrBookHeadButtonSelected(qint64 index);
    void showFriendTab();
    void showOrgTab();
    // The tab's unchosen title colour.
    void setButtonStatus(UIButton* button, int state);

private:
    UIButton* makeTab(int tag, const QString& titleKey);
    void slideBarTo(double x);

    YbQXAddrBookHeaderViewDelegate* m_delegate = nullptr; // not owned
    UIImageView* m_ivBg = nullptr;                        // owned by the view
    UIButton* m_btnFrnd = nullptr;                        // owned by the view
    UIButton* m_btnOrg = nullptr;                         // owned by the view
    UIImageView* m_selectImageView = nullptr;             // owned by the view
    QPointer<UIButton> m_lastClickedButton;
};
