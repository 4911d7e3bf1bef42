#pragma once

#include "platform/Timer.h"
#include "uikit/UIView.h"

#include <QVariantList>
#include <QVariantMap>

class UIButton;
class UIGestureRecognizer;

// The keys of the message a page hands over when a long-pressed smiley is released.
inline const QString SMILEY_INDEX_KEY = QStringLiteral("SMILEY_INDEX_KEY");
inline const QString SMILEY_STRING_KEY = QStringLiteral("SMILEY_STRING_KEY");
inline const QString SMILEY_ALWAYSTOP_KEY = QStringLiteral("SMILEY_ALWAYSTOP_KEY");
inline const QString SMILEY_NEEDSEND_KEY = QStringLiteral("SMILEY_NEEDSEND_KEY");
inline const QString SMILEY_TYPE_KEY = QStringLiteral("SMILEY_TYPE_KEY");

// What one page of smileys reports: the keyboard or the board tab that shows it.
class SmileyFaceContentViewDelegate {
public:
    virtual ~SmileyFaceContentViewDelegate() = default;
    // A smiley or the delete key; `smileyType` is the page's (a recent entry's own on the
    // recent page, whose button then carries the entry's id + 200 as its tag).
    virtual void smileyDidSelected(UIButton* button, int smileyType) = 0;
    // A long-pressed smiley was released.
    virtual void reviewSmileyViewDidDismiss(UIGestureRecognizer* /*gesture*/, const QVariantMap& /*smileyMessage*/) {}
};

// One page of a smiley grid: buttons in rows and columns, the delete key in the last cell of
// system and emoji pages, a long-press preview and drag-out where asked. Main thread only.
class SmileyFaceContentView : public UIView {
public:
    // The delete key's tag; a smiley's tag is its id (an emoji's index) + 200.
    static constexpr int kReturnButtonTag = 123123123;
    static constexpr int kSmileyTagBase = 200;

    explicit SmileyFaceContentView(const QRectF& frame);
    ~SmileyFaceContentView() override;

    bool bNeedReviewView = false;
    qint64 fromSmileyFaceIndex = 0;
    int rows = 0;
    int cols = 0;
    int contentCount = 0;
    int iSmileyType = 0;
    // Ids (system and extended pages), emoji texts (emoji pages) or recent entries.
    QVariantList smileyDataArray;
    SmileyFaceContentViewDelegate* delegate = nullptr; // not owned
    bool bAlwayStop = true;

    void createSmileyButtons();
    int calculateSmileyContentNumber() const;
    UIButton* createSmileyBtnWithBtnImgId(qint64 smileyId, qreal maxWidth, qreal maxHeight);
    UIButton* createEmojiSmileyBtnWithTitle(const QString& emoji);
    UIButton* createReturnButton();

    void onBtnClick(UIButton* button);
    // Every state of a smiley's long press: the preview and its release.
    void handleLongGesture(UIGestureRecognizer* gesture);
    void handlePanGesture(UIGestureRecognizer* gesture, int previewType);
    void handleLongGestureForRecturnBtn(UIGestureRecognizer* gesture);
    void startTimerForLongGesReturnBtn(UIButton* button);
    void stopTimerForLongGesReturnBtn();
    void returnSmileyForTimer();
    bool isReturnRepeating() const { return m_timerForLongGesReturnBtn.isActive(); }

private:
    int previewTypeOfPage() const;
    void addLongPress(UIButton* button, bool returnKey);

    platform::Timer m_timerForLongGesReturnBtn;
    UIButton* m_returnButton = nullptr; // owned as a subview
};
