#pragma once

#include "richtext/input/InputMainPanel.h"
#include "richtext/input/SmileyFaceContentView.h"

#include "uikit/UIScrollView.h"

#include <QList>

#include <memory>

class UIButton;
class UIGestureRecognizer;
namespace richtext_input::detail {
class SmileyPageControl;
}

// What the smiley board reports to its tool bar.
class InputSmileyDelegate {
public:
    virtual ~InputSmileyDelegate() = default;
    virtual void systemSmileyDidSelectedAtIndex(int smileyId) = 0;
    virtual void emojiSmileyDidSelectedWithMsg(const QString& emoji) = 0;
    virtual void smileyDidReturn() = 0;
    // A cat sticker, to be sent at once.
    virtual void extSmileyDidSelectedAtIndex(int /*smileyId*/) {}
    // The board's send button; false when the delegate does not take it (the button then
    // stays disabled).
    virtual bool smileyViewOnSendMsg() { return false; }
    // A previewed smiley dragged up out of the board, to be sent at once.
    virtual void reviewSmileyViewDidDismiss(UIGestureRecognizer* /*gesture*/, const QVariantMap& /*smileyMessage*/) {}
};

// One tab of the smiley board: its button and its paged scroll view.
class InputSmileyNode : public SmileyFaceContentViewDelegate {
public:
    InputSmileyNode() = default;
    virtual ~InputSmileyNode();
    InputSmileyNode(const InputSmileyNode&) = delete;
    InputSmileyNode& operator=(const InputSmileyNode&) = delete;

    // Builds the tab's button and pages inside the rectangle.
    void initWithScrollRect(const QRectF& scrollRect);

    UIButton* smileyNodeButton() const { return m_smileyNodeButton; }
    const QRectF& scrollRect() const { return m_scrollRect; }
    UIScrollView* smileScrollView() const { return m_smileScrollView; }
    int pageCount() const { return m_pageCount; }
    InputSmileyDelegate* delegate() const { return m_delegate; }
    void setDelegate(InputSmileyDelegate* delegate) { m_delegate = delegate; }

    virtual void addSmileyFaceViewToPanel(UIScrollView* scrollView) = 0;
    static int calculateSmileyPageCount(qsizetype count, int columns, int rows);
    void addRecentSmiley(qint64 smileyId, const QString& emoji, int smileyType);
    void smileyDidSelected(UIButton* button, int smileyType) override;
    void reviewSmileyViewDidDismiss(UIGestureRecognizer* gesture, const QVariantMap& smileyMessage) override;

protected:
    virtual void initSmileyNode() = 0;
    void initSmileScrollView();
    void makeButton(const QString& icon, const QString& selectedIcon);
    // Fills the scroll view with the pages of the data.
    void addPages(UIScrollView* scrollView, const QVariantList& data, int columns, int rows, int type, bool preview,
                  bool flatContent);
    virtual int pageType() const = 0;

    int m_pageCount = 0;

private:
    UIButton* m_smileyNodeButton = nullptr;      // owned by the board once added
    QRectF m_scrollRect;
    QPointer<UIScrollView> m_smileScrollView;    // owned by the board while shown, else here
    InputSmileyDelegate* m_delegate = nullptr;   // not owned
};

class InputSmileyRecentNode : public InputSmileyNode {
public:
    void addSmileyFaceViewToPanel(UIScrollView* scrollView) override;
    // Builds the pages again from the recent list.
    void reloadRecentSmiley();
    void smileyDidSelected(UIButton* button, int smileyType) override;
    void reviewSmileyViewDidDismiss(UIGestureRecognizer*, const QVariantMap&) override {}

protected:
    void initSmileyNode() override;
    int pageType() const override { return 0; }
};

class InputSmileySystemNode : public InputSmileyNode {
public:
    void addSmileyFaceViewToPanel(UIScrollView* scrollView) override;

protected:
    void initSmileyNode() override;
    int pageType() const override { return 1; }
};

class InputSmileyEmojiNode : public InputSmileyNode {
public:
    void addSmileyFaceViewToPanel(UIScrollView* scrollView) override;

protected:
    void initSmileyNode() override;
    int pageType() const override { return 2; }
};

class InputSmileyCatNode : public InputSmileyNode {
public:
    void addSmileyFaceViewToPanel(UIScrollView* scrollView) override;

protected:
    void initSmileyNode() override;
    int pageType() const override { return 3; }
};

// The smiley board of the tool bars: tabs chosen by type bits (1 recent, 2 system, 4 emoji,
// 8 cat), paged grids, page dots and a send button.
class InputSmileyMainPanel : public InputMainPanel, private UIScrollViewDelegate {
public:
    enum TypeBit : unsigned { Recent = 1, System = 2, Emoji = 4, Cat = 8 };

    InputSmileyMainPanel(const QRectF& frame, unsigned type);
    ~InputSmileyMainPanel() override;

    InputSmileyDelegate* delegate() const { return m_delegate; }
    void setDelegate(InputSmileyDelegate* delegate);
    unsigned selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(unsigned index);
    unsigned smileyType() const { return m_smileyType; }
    UIButton* sendButton() const { return m_sendButton; }
    const std::vector<std::unique_ptr<InputSmileyNode>>& smileyTabArray() const { return m_smileyTabArray; }
    richtext_input::detail::SmileyPageControl* pageControl() const { return m_pageControl; }

    void onClickSmileyNodeButton(UIButton* button);
    void onClickSendButton(UIButton* button);
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

private:
    void initSmileyArray();
    void initSubViews();
    InputSmileyRecentNode* showingRecentTab() const;

    InputSmileyDelegate* m_delegate = nullptr; // not owned
    unsigned m_selectedIndex = 0;
    unsigned m_smileyType = 0;
    UIButton* m_sendButton = nullptr;          // owned as a subview
    std::vector<std::unique_ptr<InputSmileyNode>> m_smileyTabArray;
    richtext_input::detail::SmileyPageControl* m_pageControl = nullptr; // owned as a subview
};
