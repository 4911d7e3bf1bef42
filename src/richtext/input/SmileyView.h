#pragma once

#include "richtext/input/SmileyFaceContentView.h"

#include "uikit/UIScrollView.h"
#include "uikit/UIView.h"

#include <QList>
#include <QString>

class UIButton;
class UIImageView;
class UILabel;
namespace richtext_input::detail {
class SmileyPageControl;
}

// What the smiley keyboard reports.
class SmileyViewDelegate {
public:
    virtual ~SmileyViewDelegate() = default;
    virtual void systemSmileyDidSelectedAtIndex(int smileyId) = 0;
    virtual void emojiSmileyDidSelectedWithMsg(const QString& emoji) = 0;
    // The delete key.
    virtual void smileyDidReturn() = 0;
    virtual void extSmileyDidSelectedAtIndex(int /*smileyId*/) {}
    virtual void smileyViewOnSendMsg() {}
    // A long-pressed smiley dragged out above the keyboard and released there.
    virtual void reviewSmileyViewDidDismiss(UIGestureRecognizer* /*gesture*/, const QVariantMap& /*smileyMessage*/) {}
};

// The smiley keyboard a composer shows in place of the system keyboard: paged grids of the
// recent, system, emoji and (when asked) cat smileys above a bar of tabs and a send button.
// Main thread only.
class SmileyView : public UIView, public SmileyFaceContentViewDelegate, private UIScrollViewDelegate {
public:
    // One tab.
    struct SmileyGroup {
        QString btnImgName;
        QString btnImgSelectedName;
        int smileyGroupType = 0;
        QString extSmileType;          // extended groups only
        UIScrollView* view = nullptr;  // its paged panel once built; owned as a subview
        UIButton* button = nullptr;    // owned by the bar
    };

    SmileyView(const QRectF& frame, bool needShowSmileyReviewView, bool needShowExt);
    ~SmileyView() override;

    SmileyViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(SmileyViewDelegate* delegate) { m_delegate = delegate; }
    UIButton* sendButton() const { return m_sendButton; }
    UIImageView* bottomBgImgView() const { return m_bottomBgImgView; }
    richtext_input::detail::SmileyPageControl* pageControl() const { return m_pageControl; }
    const QList<SmileyGroup>& smileyGroupArray() const { return m_smileyGroupArray; }
    UIButton* preSelectedBtn() const { return m_preSelectedBtn; }
    UIImageView* selectedImgView() const { return m_selectedImgView; }
    const QVariantList& recentSmileyArray() const { return m_recentSmileyArray; }
    bool bNeedShowSmileyReviewView() const { return m_needShowSmileyReviewView; }
    bool bNeedShowExtSmiley() const { return m_needShowExtSmiley; }

    void onSendMsg();
    void onTitleClick(UIButton* button);
    void layoutSmileyGroupBtn();
    void createPageControl();
    void createSmileyPanel(SmileyGroup& group);
    void addSmileyFaceViewToPanel(UIScrollView* panel, SmileyGroup& group);
    int calculateSmileyPageCount(const SmileyGroup& group) const;
    void addRecentSmiley(int smileyId, const QString& emoji, int smileyType);

    void smileyDidSelected(UIButton* button, int smileyType) override;
    void reviewSmileyViewDidDismiss(UIGestureRecognizer* gesture, const QVariantMap& smileyMessage) override;
    void scrollViewDidEndDecelerating(UIScrollView* panel) override;

private:
    // The data of a group's pages and their grid.
    struct PageSpec {
        QVariantList data;
        int cols = 0;
        int rows = 0;
        int perPage = 0;
        bool preview = false;
    };
    PageSpec pageSpec(const SmileyGroup& group) const;
    SmileyGroup* groupOfButton(const UIButton* button);

    SmileyViewDelegate* m_delegate = nullptr;          // not owned
    UIButton* m_sendButton = nullptr;                  // owned by the bar
    UIImageView* m_bottomBgImgView = nullptr;          // owned as a subview
    richtext_input::detail::SmileyPageControl* m_pageControl = nullptr; // owned as a subview
    bool m_needShowSmileyReviewView = false;
    bool m_needShowExtSmiley = false;
    QList<SmileyGroup> m_smileyGroupArray;
    UIButton* m_preSelectedBtn = nullptr;              // not owned
    UIImageView* m_selectedImgView = nullptr;          // owned by the bar
    QVariantList m_recentSmileyArray;
};
