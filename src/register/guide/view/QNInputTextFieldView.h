#pragma once

#include "register/core/SchoolModel.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UIView.h"

#include <QList>
#include <QPointer>

class UIImageView;
class UILabel;
class UIScrollView;

// What the host of a form field answers. Each is called only by the features the host turns on:
// the read-only value's tap, or the drop-down's search, pick and missed pick.
class InputTextFieldViewDelegate {
public:
    virtual ~InputTextFieldViewDelegate() = default;
    // The read-only value was tapped.
    virtual void withIndex(UITextField*, qint32 /*index*/) {}
    // The text changed (or editing began): the matches for the current text.
    virtual QList<SchoolModel> inputTextFieldView(UITextField*) { return {}; }
    // A match was picked; the field shows its name.
    virtual void didSelectRow(UITextField*, qint32 /*row*/, const SchoolModel&) {}
    // An edit with the drop-down on ended without a pick since the text last changed; row -1.
    virtual void didNotSelectedRow(UITextField*, qint32 /*row*/) {}
};

// The one-line form field of the guide's correction screen and the conditional friend search: a
// caption on the left and, on the right, an editable text field (optionally with a drop-down of
// matches that its host computes as the user types), a read-only value that opens a picker, or a
// pair of sex buttons.
class QNInputTextFieldView : public UIView,
                             private UITextFieldDelegate,
                             private UITableViewDataSource,
                             private UITableViewDelegate {
public:
    static constexpr qreal kTextFontSize = 17;
    static constexpr qreal kSearchListHeight = 120;
    // A field with this index puts its drop-down right at its bottom edge.
    static constexpr qint32 kFlushListIndex = 100;

    // An editable field without a caption.
    explicit QNInputTextFieldView(const QRectF& frame);
    // A read-only value with the arrow at its right; a tap reports withIndex().
    QNInputTextFieldView(const QRectF& frame, const QString& flagName, const QString& txtContent,
                         const QString& placeHolder);
    // An editable field whose drop-down and keyboard room live in `supView` (not owned).
    QNInputTextFieldView(const QRectF& frame, const QString& flagName, const QString& txtContent,
                         const QString& placeHolder, UIScrollView* supView);
    // The sex buttons.
    QNInputTextFieldView(const QRectF& frame, const QString& flagName);
    ~QNInputTextFieldView() override;

    qint32 index() const { return m_index; }
    void setIndex(qint32 index) { m_index = index; }
    InputTextFieldViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(InputTextFieldViewDelegate* delegate) { m_delegate = delegate; } // not owned

    // 0 no sex chosen, 1 man, 2 woman.
    qint32 getCurrentSexStatus() const;
    void goSelectMan();
    void goSelectGirl();

    bool isOpenSearching() const { return m_isOpenSearching; }
    // Makes (or drops) the drop-down below the field; it shows in supView while editing.
    void setIsOpenSearching(bool open);
    // Asks the host for the matches of the current text.
    void modifySchoolAction();

    UILabel* nameLabel() const { return m_nameLabel; }
    UITextField* txtField() const { return m_txtField; }
    UITableView* searchTableView() const { return m_searchTableView; }
    const QList<SchoolModel>& searchDatas() const { return m_searchDatas; }
    UIImageView* manImgView() const { return m_manImgView; }
    UIImageView* girlImgView() const { return m_girlImgView; }
    bool isTapCellSelected() const { return m_isTapCellSelected; }

private:
    void makeCaption(const QString& flagName);
    void makeEditableField(const QString& txtContent, const QString& placeHolder);
    UIImageView* makeSexButton(qreal x, const QString& image, const QString& pressed, void (QNInputTextFieldView::*tap)());
    // Chooses `tapped`, or clears it when it was the chosen one.
    void toggleSex(UIImageView* tapped, UIImageView* other);
    void keyBordWillShow(const platform::Notification& notification);
    void keyBordWillHide();
    // The host told once per edit that no match was picked.
    void reportMissedPick();

    bool textFieldShouldBeginEditing(UITextField* field) override;
    void textFieldDidBeginEditing(UITextField* field) override;
    void textFieldDidEndEditing(UITextField* field) override;
    bool textFieldShouldReturn(UITextField* field) override;

    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return 40; }
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;

    bool m_isOpenSearching = false;
    UILabel* m_nameLabel = nullptr;   // owned by the view
    UITextField* m_txtField = nullptr; // owned by the view
    qint32 m_index = 0;
    InputTextFieldViewDelegate* m_delegate = nullptr;
    QPointer<UITableView> m_searchTableView; // owned here, shown in supView while editing
    QList<SchoolModel> m_searchDatas;
    QPointer<UIScrollView> m_supView;
    UIImageView* m_manImgView = nullptr;  // owned by the view
    UIImageView* m_girlImgView = nullptr; // owned by the view
    bool m_isTapCellSelected = false;
    bool m_missedPickReported = false; // during this edit
    NotificationObservers m_keyboardObservers; // last: no notice arrives while the rest goes
};
