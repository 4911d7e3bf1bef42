#pragma once

#include "richtext/input/InputCommentToolPanel.h"
#include "richtext/input/InputMoreFunctionMainPanel.h"

class BadgeView;

// The square comment input's say on an edit of the text.
class InputSquareCommentToolPanelDelegate {
public:
    virtual ~InputSquareCommentToolPanelDelegate() = default;
    virtual bool shouldChangeTextInRange(GrowingTextView*, NSRange /*range*/, const QString& /*replacement*/)
    {
        return true;
    }
};

// The comment row of the life square's posts: a first-level comment (limit 5000; take photo,
// send picture and mention) or a reply to a comment (limit 140; mention only), with badges
// counting the attached photos.
class InputSquareCommentToolPanel : public InputCommentToolPanel, public InputMoreFunctionDelegate {
public:
    InputSquareCommentToolPanel(const QRectF& frame, bool isFirstLevel);
    ~InputSquareCommentToolPanel() override;

    InputSquareCommentToolPanelDelegate* squareCommentDelegate() const { return m_squareCommentDelegate; }
    // Not owned.
    void setSquareCommentDelegate(InputSquareCommentToolPanelDelegate* delegate) { m_squareCommentDelegate = delegate; }
    InputToolMoreFunctionNode& moreFunctionNode() { return *m_moreFunctionNode; }
    InputMoreFunctionMainPanel* moreFunctionBoard() const;
    BadgeView* moreFunctionBadgeView() const { return m_moreFunctionBadgeView; }
    BadgeView* selectPhotoBadgeView() const { return m_selectPhotoBadgeView; }
    bool isFirstLevel() const { return m_isFirstLevel; }
    quint64 maxWordCount() const { return m_maxWordCount; }

    // Appends a text (a mention the user chose).
    void addText(const QString& text);
    void setSelectPhotoCount(quint64 count);
    void changeEnablesReturnKeyAutomatically(bool enables);
    void onClickMoreFunctionButton();

    bool shouldChangeTextInRange(GrowingTextView* view, NSRange range, const QString& replacement) override;
    void onClickMoreFunctionButtonWithType(unsigned type) override;

protected:
    quint64 wordLimit() const override { return m_maxWordCount; }

private:
    InputSquareCommentToolPanelDelegate* m_squareCommentDelegate = nullptr; // not owned
    std::unique_ptr<InputToolMoreFunctionNode> m_moreFunctionNode;
    BadgeView* m_moreFunctionBadgeView = nullptr; // owned by the more-functions button
    BadgeView* m_selectPhotoBadgeView = nullptr;  // owned by the board's send-picture item, if any
    bool m_isFirstLevel = false;
    quint64 m_maxWordCount = 140;
};

// The comment row of the school news: a text field counted against 140 and a smiley button.
class InputNewsCommentToolPanel : public InputCommentToolPanel {
public:
    static constexpr quint64 kWordLimit = 140;

    explicit InputNewsCommentToolPanel(const QRectF& frame);

protected:
    quint64 wordLimit() const override { return kWordLimit; }
};
