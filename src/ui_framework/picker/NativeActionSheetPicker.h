#pragma once

#include "ui_framework/picker/ActionSheetPickerDelegate.h"

#include "register/core/QNSectionDataModel.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class RegionDao;

// The province and city columns of the region database: every province and all their cities
// are read once when it is made; turning the province column reads nothing more. Done hands
// the chosen province and city (either may be none) to the done block. Main thread.
class NativeActionSheetPicker : public ActionSheetPickerDelegate {
public:
    using DoneBlock = std::function<void(const std::optional<QNSectionDataModel>& province,
                                         const std::optional<QNSectionDataModel>& city)>;

    // Over the shared region database.
    NativeActionSheetPicker();
    explicit NativeActionSheetPicker(const RegionDao& regions);

    void setDoneBlock(DoneBlock block) { m_doneBlock = std::move(block); }

    const QList<QNSectionDataModel>& provinces() const { return m_provinces; }
    const QList<QList<QNSectionDataModel>>& sourceCitys() const { return m_sourceCitys; }
    const QList<QNSectionDataModel>& cities() const { return m_cities; }
    const std::optional<QNSectionDataModel>& selectedProvince() const { return m_selectedProvince; }
    const std::optional<QNSectionDataModel>& selectedCity() const { return m_selectedCity; }

    int numberOfComponentsInPickerView(UIPickerView*) override { return 2; }
    int numberOfRowsInComponent(UIPickerView*, int component) override;
    QString titleForRow(UIPickerView*, int row, int component) override;
    void didSelectRow(UIPickerView* pickerView, int row, int component) override;
    void configurePickerView(UIPickerView* pickerView) override;
    void actionSheetPickerDidSucceed() override;

private:
    QList<QNSectionDataModel> m_provinces;
    QList<QList<QNSectionDataModel>> m_sourceCitys;
    QList<QNSectionDataModel> m_cities;
    std::optional<QNSectionDataModel> m_selectedProvince;
    std::optional<QNSectionDataModel> m_selectedCity;
    DoneBlock m_doneBlock;
    QPointer<QObject> m_pickView; // the sheet's picker, held weakly
};
