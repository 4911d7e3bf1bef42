#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;

// Receives the tap on the empty row's button.
class HotEmptyCellDelegate {
public:
    virtual ~HotEmptyCellDelegate() = default;
    virtual void createButtonClick() = 0;
};

// The row a list shows in place of its content when there is nothing to show or loading failed:
// an upper text, a picture, a lower text and one button whose tap goes to the delegate. Callers
// choose the texts, the button's title and picture, the reuse identifier and the row height.
// Made in the first layout; resetSubviewFrame() moves it into the compact one. The top offset
// is larger on the 4-inch (640 x 1136 pixel) screen. Main thread.
class HotEmptyCell : public ZqBaseTableViewCell {
public:
    static inline const QString kImageName = QStringLiteral("hot_team_empty_cell_bg.png");

    HotEmptyCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    // The compact layout, from the content view's width now; the button keeps one action.
    void resetSubviewFrame();
    void onClickCreateButton();

    UILabel* topLabel() const { return m_topLabel; }
    UIImageView* iconImageView() const { return m_iconImageView; }
    UILabel* bottomLabel() const { return m_bottomLabel; }
    UIButton* createButton() const { return m_createButton; }
    HotEmptyCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(HotEmptyCellDelegate* delegate) { m_delegate = delegate; }

    // Whether the main screen's display mode is 640 x 1136 pixels.
    static bool isFourInchScreen();

private:
    struct Layout {
        qreal top;
        qreal pictureGap;
        qreal pictureHeight;
        qreal bottomGap;
    };
    void applyLayout(const Layout& layout);
    void attachButtonAction();

    UILabel* m_topLabel = nullptr;         // owned by the content view
    UIImageView* m_iconImageView = nullptr; // owned by the content view
    UILabel* m_bottomLabel = nullptr;      // owned by the content view
    UIButton* m_createButton = nullptr;    // owned by the content view
    HotEmptyCellDelegate* m_delegate = nullptr; // not owned; the caller keeps it alive
};
