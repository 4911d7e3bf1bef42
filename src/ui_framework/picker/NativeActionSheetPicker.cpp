#include "ui_framework/picker/NativeActionSheetPicker.h"

#include "register/core/RegionDao.h"

NativeActionSheetPicker::NativeActionSheetPicker() : NativeActionSheetPicker(*RegionDao::shareRegionDao()) {}

NativeActionSheetPicker::NativeActionSheetPicker(const RegionDao& regions) : m_provinces(regions.getProvinceData())
{
    for (const QNSectionDataModel& province : std::as_const(m_provinces))
        m_sourceCitys << regions.getCityDataWithCode(province.code);
    if (!m_provinces.isEmpty()) {
        m_cities = m_sourceCitys.first();
        m_selectedProvince = m_provinces.first();
    }
    if (!m_cities.isEmpty())
        m_selectedCity = m_cities.first();
}

int NativeActionSheetPicker::numberOfRowsInComponent(UIPickerView*, int component)
{
    if (component == 0)
        return int(m_provinces.size());
    return component == 1 ? int(m_cities.size()) : 0;
}

QString NativeActionSheetPicker::titleForRow(UIPickerView*, int row, int component)
{
    if (component == 0)
        return row >= 0 && row < m_provinces.size() ? m_provinces[row].nameSetion : QString();
    if (component == 1)
        return row >= 0 && row < m_cities.size() ? m_cities[row].nameSetion : QString();
    return {};
}

void NativeActionSheetPicker::didSelectRow(UIPickerView* pickerView, int row, int component)
{
    if (component == 0 && row >= 0 && row < m_provinces.size()) {
        m_cities = m_sourceCitys.value(row);
        if (pickerView) {
            pickerView->selectRow(0, 1, true);
            pickerView->reloadComponent(1);
        }
        m_selectedProvince = m_provinces[row];
        m_selectedCity = m_cities.isEmpty() ? std::nullopt : std::optional(m_cities.first());
    } else if (component == 1) {
        m_selectedCity = row >= 0 && row < m_cities.size() ? std::optional(m_cities[row]) : std::nullopt;
    }
}

void NativeActionSheetPicker::configurePickerView(UIPickerView* pickerView)
{
    m_pickView = pickerView;
    if (pickerView)
        pickerView->setBackgroundColor(Qt::white);
}

void NativeActionSheetPicker::actionSheetPickerDidSucceed()
{
    if (m_doneBlock)
        m_doneBlock(m_selectedProvince, m_selectedCity);
}
