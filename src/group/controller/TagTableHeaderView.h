#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

class TagTableHeaderView;
class UIImageView;
class UILabel;

// Hears a collapsible section header flipped open or closed. Main thread.
class TagTableHeaderViewDelegate {
public:
    virtual ~TagTableHeaderViewDelegate() = default;
    virtual void sectionHeaderView(TagTableHeaderView* header, qint64 section, bool open) = 0;
};

// A collapsible section header: background picture, open or closed icon and a title. A touch
// that ends on it flips it and tells the delegate. Main thread.
class TagTableHeaderView : public UIView {
public:
    explicit TagTableHeaderView(const QRectF& frame = QRectF());

    // "%@ [%i/%i]", or no title for an empty name.
    void setTitleWithName(const QString& name, int onlineNum, int totalNum);
    void setTitleWithName(const QString& name);
    void setBackgroundImmage(const UIImage& image);
    void setIcon(const UIImage& expand, const UIImage& collapse);
    bool isOpen() const { return m_bOpen; }
    void setOpen(bool open);

    UILabel* lbTitle() const { return m_lbTitle; }
    UIImageView* ivOpen() const { return m_ivOpen; }
    qint32 openIconStyle() const { return m_openIconStyle; }
    void setOpenIconStyle(qint32 style) { m_openIconStyle = style; }
    TagTableHeaderViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen outlives its headers.
    void setDelegate(TagTableHeaderViewDelegate* delegate) { m_delegate = delegate; }
    qint64 section() const { return m_section; }
    void setSection(qint64 section) { m_section = section; }

    void layoutSubviews() override;
    // A touch beginning on the header does nothing; one ending on it flips it.
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    UIImageView* m_ivBg;   // owned by this view
    UIImage m_imgBackGround;
    UIImageView* m_ivOpen; // owned by this view
    UILabel* m_lbTitle;    // owned by this view
    bool m_bOpen = true;
    qint32 m_openIconStyle = 0;
    UIImage m_iconExpand;
    UIImage m_iconCollapse;
    TagTableHeaderViewDelegate* m_delegate = nullptr;
    qint64 m_section = 0;
};
