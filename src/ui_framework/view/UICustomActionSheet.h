#pragma once

#include "uikit/UIGeometry.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class UIButton;

// A sheet of full-width buttons that slides up from the bottom of the screen in the backdrop
// window (UIBackgroundWindow), under an optional title. A button runs its block once and closes
// the sheet; a tap on the dimmed area outside the panel closes it without a block. The sheet's
// own view is never shown: the panel is `view()`. Main thread only.
//
// A sheet owns itself from show to close and deletes itself once closed (on the next turn of
// the main queue); a sheet never shown is its creator's to delete.
class UICustomActionSheet : public UIView, private UIGestureRecognizerDelegate {
public:
    using Block = std::function<void()>;

    // Styles every new sheet takes unless set (the platform's appearance settings).
    struct Appearance {
        std::optional<QFont> titleFont;
        std::optional<QColor> titleColor;
        // Negative: centred.
        std::optional<int> titleAlignment;
        std::optional<UIImage> titleBackgroundImage;
        // 0 counts as unset.
        std::optional<qreal> cornerRadius;
        std::optional<UIEdgeInsets> actionButtonInsets;
        std::optional<QFont> actionButtonTitleFont;
        std::optional<QColor> backgroundColor;
        std::optional<QColor> actionButtonBackgroundColor;
        std::optional<QColor> actionCancelButtonBackgroundColor;
        std::optional<QColor> actionDestructiveButtonBackgroundColor;
    };
    static Appearance& appearance();

    static UICustomActionSheet* sheetWithTitle(const QString& title = {});
    explicit UICustomActionSheet(const QString& title = {});
    ~UICustomActionSheet() override;

    // The panel; none once the sheet has closed.
    UIView* view() const { return m_view.data(); }
    qsizetype buttonCount() const { return qsizetype(m_blocks.size()); }
    // The running height of the panel's contents.
    qreal height() const { return m_height; }

    void addButtonWithTitle(const QString& title, const UIImage& image, Block block);
    void setCancelButtonWithTitle(const QString& title, const UIImage& image, Block block);
    void setDestructiveButtonWithTitle(const QString& title, const UIImage& image, Block block);
    void addButtonWithTitle(const QString& title, const UIImage& image, qsizetype index, Block block);
    void setCancelButtonWithTitle(const QString& title, const UIImage& image, qsizetype index, Block block);
    void setDestructiveButtonWithTitle(const QString& title, const UIImage& image, qsizetype index, Block block);
    // A negative index appends.
    void addButtonWithTitle(const QString& title, const UIImage& image, const UIImage& colorImage, Block block,
                            qsizetype index);

    // Shows the sheet in the backdrop window (the view is not used).
    void showInView(UIView* view);
    // Runs the block of the button at the index when there is one, then closes.
    void dismissWithClickedButtonIndex(qsizetype index, bool animated);

    bool vignetteBackground() const { return m_vignetteBackground; }
    void setVignetteBackground(bool vignette) { m_vignetteBackground = vignette; }
    const QFont& titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font) { m_titleFont = font; }
    const QColor& titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    int titleAlignment() const { return m_titleAlignment; }
    void setTitleAlignment(int alignment) { m_titleAlignment = alignment; }
    const UIImage& titleBackgroundImage() const { return m_titleBackgroundImage; }
    void setTitleBackgroundImage(const UIImage& image) { m_titleBackgroundImage = image; }
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius) { m_cornerRadius = radius; }
    const UIEdgeInsets& actionButtonInsets() const { return m_actionButtonInsets; }
    void setActionButtonInsets(const UIEdgeInsets& insets) { m_actionButtonInsets = insets; }
    const QFont& actionButtonTitleFont() const { return m_actionButtonTitleFont; }
    void setActionButtonTitleFont(const QFont& font) { m_actionButtonTitleFont = font; }
    // Kept only: the panel is always drawn on the shared white picture.
    const QColor& sheetBackgroundColor() const { return m_backgroundColor; }
    void setSheetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const QColor& actionButtonBackgroundColor() const { return m_actionButtonBackgroundColor; }
    void setActionButtonBackgroundColor(const QColor& color) { m_actionButtonBackgroundColor = color; }
    const QColor& actionCancelButtonBackgroundColor() const { return m_actionCancelButtonBackgroundColor; }
    void setActionCancelButtonBackgroundColor(const QColor& color) { m_actionCancelButtonBackgroundColor = color; }
    const QColor& actionDestructiveButtonBackgroundColor() const { return m_actionDestructiveButtonBackgroundColor; }
    void setActionDestructiveButtonBackgroundColor(const QColor& color) { m_actionDestructiveButtonBackgroundColor = color; }
    // The sheet while it is shown.
    UICustomActionSheet* showedActionSheet() const { return m_showing ? const_cast<UICustomActionSheet*>(this) : nullptr; }

private:
    struct ButtonRecord {
        Block block;
        QString title;
        UIImage icon;
        UIImage colorImage;
    };

    void layOutTitle(const QString& title);
    UIButton* makeButton(const ButtonRecord& record, int position);
    void buttonClicked(UIButton* button);
    void handleViewTapped();
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    void finishClosing();

    QPointer<UIView> m_view; // owned until shown, then by the backdrop window
    std::vector<ButtonRecord> m_blocks;
    qreal m_height = 15;
    bool m_vignetteBackground = false;
    bool m_showing = false;
    QFont m_titleFont;
    QColor m_titleColor;
    int m_titleAlignment = 0;
    UIImage m_titleBackgroundImage;
    qreal m_cornerRadius = 5;
    UIEdgeInsets m_actionButtonInsets;
    QFont m_actionButtonTitleFont;
    QColor m_backgroundColor;
    QColor m_actionButtonBackgroundColor;
    QColor m_actionCancelButtonBackgroundColor;
    QColor m_actionDestructiveButtonBackgroundColor;
};
