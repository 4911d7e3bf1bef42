#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/NSIndexPath.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITextField.h"

#include <QPointer>

// Told what the user typed into a sub-group's name field.
class SubgroupChangeNameDelegate {
public:
    virtual ~SubgroupChangeNameDelegate() = default;
    // The field's text changed (also when an empty name was put back).
    virtual void subgroupChangeName(const QString& newName, const QString& oldName) = 0;
    // Editing ended with a new name.
    virtual void subgroupKeepChangeName(const QString& newName, const QString& oldName) = 0;
};

// A sub-group row of the manager: its name in a field that is editable in edit mode only, a
// button clearing the field while it is edited, and a lock on the default sub-group. Names are
// cut to 18 characters once no composition is open, and an empty name is refused on leaving
// the field, the previous one put back.
class SubgroupManagerCell : public ZqBaseTableViewCell, private UITextFieldDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SubgroupManagerCell");
    static constexpr double kHeight = 44;

    SubgroupManagerCell();
    ~SubgroupManagerCell() override;
    void initSubViews() override;

    void setIndexPath(const NSIndexPath& indexPath);
    // Fills the field with the name, which becomes the one edits are reported against.
    void setSubgroupInfo(const QString& name);
    void setEditStyle(bool editing);
    void clearTextField();

    void setDelegate(SubgroupChangeNameDelegate* delegate) { m_delegate = delegate; }
    UITextField* groupNameTextField() const { return m_nameField; }
    UIButton* deleteButton() const { return m_clearButton; }
    UIImageView* iconView() const { return m_icon; }
    const QString& originalName() const { return m_originalName; }

private:
    void textFieldDidBeginEditing(UITextField* field) override;
    void textFieldDidEndEditing(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;
    void editingChanged();

    NSIndexPath m_indexPath;
    SubgroupChangeNameDelegate* m_delegate = nullptr; // not owned: the handler outlives its cells
    QPointer<UITextField> m_nameField;                // owned by the content view
    QPointer<UIButton> m_clearButton;                 // owned by the content view
    QPointer<UIImageView> m_icon;                     // owned by the content view
    QString m_originalName;
    QString m_changedGroupName;
};
