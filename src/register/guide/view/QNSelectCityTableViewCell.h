#pragma once

#include "register/core/QNIndexFlag.h"

#include "uikit/UITableViewCell.h"

class QNSelectCityTableViewCell;
class UIImageView;
class UILabel;

// Told by a row of a toggling picker (mode 2) when its mark was toggled.
class SelectCityTableViewDelegate {
public:
    virtual ~SelectCityTableViewDelegate() = default;
    // `isSelected`: the mark has just become visible.
    virtual void SelectCityTableViewCell(QNSelectCityTableViewCell*, bool /*isSelected*/) {}
};

// A row of the region picker: the region's name indented by its level and, for the chosen
// region, a check mark. In mode 1 the chosen leaf is marked; in mode 2 each update of the chosen
// leaf toggles its mark and tells the delegate.
class QNSelectCityTableViewCell : public UITableViewCell {
public:
    static constexpr qint64 kMarkChosen = 1;
    static constexpr qint64 kToggle = 2;

    QNSelectCityTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    SelectCityTableViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(SelectCityTableViewDelegate* delegate) { m_delegate = delegate; } // not owned

    // Shows the name at x = level * 30 - 10: 20 for a province, 50 a city, 80 a district.
    void ModifyShowValueWithString(const QString& name, qint32 level);
    // Marks the row when it is the chosen one (`localFlag` equal to `currentFlag`) and a leaf;
    // hides the mark otherwise.
    void modifyIconStatusWithCurrentIndexFlag(const QNIndexFlag& currentFlag, const QNIndexFlag& localFlag,
                                              bool isEndLeaf);

    UILabel* placeLabel() const { return m_placeLabel; }
    UIImageView* selectedImgV() const { return m_selectedImgV; }

private:
    qint64 m_type = kMarkChosen;
    SelectCityTableViewDelegate* m_delegate = nullptr;
    UILabel* m_placeLabel = nullptr;     // owned by the content view
    UIImageView* m_selectedImgV = nullptr; // owned by the content view
};
