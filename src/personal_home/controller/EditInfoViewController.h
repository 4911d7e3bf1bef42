#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "register/core/SchoolModel.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class UITextField;
class UITextView;

// A one-field editor: a title, the text to change and a save button in the header. Saving
// ends the editing first and needs the network (offline the user is told and the screen stays) and a text within the
// input limit (a longer one is refused with a message for 1.5 s); then the block gets the new
// text and the screen closes itself. Main thread.
//
// With the school search on, the high schools whose names contain the typed text are listed
// under the field as the user types, and a tapped one fills the field. Saving then takes a
// text that is empty (no school: empty code and name) or exactly a school's name, which the
// school block gets with that school's code; any other text is refused with a message for 1.5 s.
//
// An editor given a key for its unsent text keeps a change left unsaved for its next opening on
// the same key, however it is left; others leave that to the way back.
class EditInfoViewController : public ZqBaseViewController,
                               private UITableViewDataSource,
                               private UITableViewDelegate {
public:
    // The block's answer is not used: the screen closes whatever it says.
    using DidFinishBlock = std::function<bool(const QString& text)>;
    using DidFinishSchoolBlock = std::function<void(const SchoolModel& school)>;
    static inline const QString kUnknownSchoolText = QStringLiteral("请输入正确高中名称！");

    static constexpr qsizetype kDefaultInputLimit = 50;
    static constexpr double kMessageSeconds = 1.5;

    static EditInfoViewController* initWithEditTitle(const QString& title, const QString& modifyString,
                                                     DidFinishBlock didFinish);
    // The school search's editor: setIsOpenSearching(true) is still to be called.
    static EditInfoViewController* initWithEditTitle(const QString& title, const QString& modifyString,
                                                     DidFinishSchoolBlock didFinish);

    const QString& editTitle() const { return m_editTitle; }
    const QString& modifyString() const { return m_modifyString; }
    bool isSingleLine() const { return m_isSingleLine; }
    // Takes effect when the view loads: off gives a multi-line text view.
    void setIsSingleLine(bool singleLine) { m_isSingleLine = singleLine; }
    bool isShowSaveHud() const { return m_isShowSaveHud; }
    void setIsShowSaveHud(bool show) { m_isShowSaveHud = show; }
    qsizetype inputLimit() const { return m_inputLimit; }
    void setInputLimit(qsizetype limit) { m_inputLimit = limit; }
    bool isOpenSearching() const { return m_isOpenSearching; }
    // Takes effect when the view loads, in single-line mode.
    void setIsOpenSearching(bool open) { m_isOpenSearching = open; }
    // The matches listed under the field; none without the school search.
    UITableView* searchTableView() const { return m_searchTableView; }
    const QList<SchoolModel>& searchDatas() const { return m_searchDatas; }

    // Names the field and the text it opens with (one person's signature as it stands), so that a
    // change left unsaved comes back at the next opening for the same; takes effect when the
    // view loads.
    void setUnsentTextKey(const QString& key) { m_unsentTextKey = key; }
    bool keepsTypedTextOnLeaving() const override { return !m_unsentTextKey.isEmpty(); }
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // The field being edited: the line in single-line mode, else the text view.
    UITextField* textField() const { return m_textField; }
    UITextView* textView() const { return m_textView; }
    QString currentText() const;
    void setCurrentText(const QString& text);

    void initNavigationHeader() override;
    void initContentView() override;
    void rightHeaderButtonClick(UIButton* button) override;
    // What the save button does.
    void save();

private:
    void makeSearchTableView();
    // Lists the schools that match the field's text.
    void searchSchools();
    // The school the text names, or none (with the refusal shown) for a text that names none.
    std::optional<SchoolModel> schoolOfText(const QString& text) const;

    int numberOfRowsInSection(UITableView*, int) override { return int(m_searchDatas.size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return 40; }
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;

    QString m_editTitle;
    QString m_modifyString;
    DidFinishBlock m_didFinish;
    DidFinishSchoolBlock m_didFinishSchool;
    bool m_isOpenSearching = false;
    QList<SchoolModel> m_searchDatas;
    QPointer<UITableView> m_searchTableView; // owned by the view
    bool m_isSingleLine = true;
    bool m_isShowSaveHud = true;
    qsizetype m_inputLimit = kDefaultInputLimit;
    QString m_unsentTextKey;
    bool m_saved = false; // the block took the text: nothing to keep
    QPointer<UITextField> m_textField; // owned by the view
    QPointer<UITextView> m_textView;   // owned by the view
};
