#include "ui_framework/picker/CityActionSheetPicker.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {

// Carriage returns and line feeds removed, then blanks trimmed at both ends.
QString cleanedName(QString name)
{
    name.remove(u'\r');
    name.remove(u'\n');
    return name.trimmed();
}

QVariantList bundledProvincesAndCities()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("ProvincesAndCities"), QStringLiteral("plist"));
    auto contents = platform::PropertyList::readFile(path);
    if (!contents) {
        LOG_ERROR("city picker: cannot read ProvincesAndCities.plist: %@", contents.error().localizedDescription());
        return {};
    }
    return contents.value().toList();
}

} // namespace

CityActionSheetPicker::CityActionSheetPicker() : CityActionSheetPicker(bundledProvincesAndCities()) {}

CityActionSheetPicker::CityActionSheetPicker(const QVariantList& source) : m_source(source)
{
    for (const QVariant& entry : std::as_const(m_source)) {
        const QVariantMap province = entry.toMap();
        m_provinces << province.value(QStringLiteral("State")).toString();
        m_sourceCitys << province.value(QStringLiteral("Cities")).toList();
    }
    m_cities = m_sourceCitys.value(0);
    m_province = m_provinces.value(0);
    m_city = firstCityName();
}

QString CityActionSheetPicker::cityName(const QVariant& city)
{
    return city.toMap().value(QStringLiteral("city")).toString();
}

QString CityActionSheetPicker::firstCityName() const
{
    return m_cities.isEmpty() ? QString() : cityName(m_cities.first());
}

UIPickerView* CityActionSheetPicker::pickView() const
{
    return static_cast<UIPickerView*>(m_pickView.data());
}

int CityActionSheetPicker::numberOfRowsInComponent(UIPickerView*, int component)
{
    if (component == 0)
        return int(m_provinces.size());
    return component == 1 ? int(m_cities.size()) : 0;
}

QString CityActionSheetPicker::titleForRow(UIPickerView*, int row, int component)
{
    if (component == 0)
        return m_provinces.value(row);
    if (component == 1)
        return row >= 0 && row < m_cities.size() ? cityName(m_cities[row]) : QString();
    return {};
}

void CityActionSheetPicker::didSelectRow(UIPickerView* pickerView, int row, int component)
{
    if (component == 0 && row >= 0 && row < m_provinces.size()) {
        m_cities = m_sourceCitys.value(row);
        if (pickerView) {
            pickerView->selectRow(0, 1, true);
            pickerView->reloadComponent(1);
        }
        m_location.province = m_provinces[row];
        m_location.city = firstCityName();
    } else if (component == 1 && row >= 0 && row < m_cities.size()) {
        m_location.city = cityName(m_cities[row]);
    }
}

void CityActionSheetPicker::configurePickerView(UIPickerView* pickerView)
{
    m_pickView = pickerView;
    if (pickerView)
        pickerView->setBackgroundColor(Qt::white);
    setLocation(ZqLocation::locationWithProvince(m_province, m_city));
}

void CityActionSheetPicker::setLocation(const ZqLocation& location)
{
    m_location = location;
    const QString province = cleanedName(location.province);
    const QString city = cleanedName(location.city);
    UIPickerView* picker = pickView();

    const qsizetype provinceRow = province.isEmpty() ? -1 : m_provinces.indexOf(province);
    const qsizetype shownProvince = std::max<qsizetype>(provinceRow, 0);
    m_cities = m_sourceCitys.value(shownProvince);
    m_location.province = m_provinces.value(shownProvince);
    m_location.city = firstCityName();
    if (picker) {
        picker->selectRow(int(shownProvince), 0, true);
        picker->reloadComponent(1);
    }

    qsizetype cityRow = -1;
    for (qsizetype i = 0; !city.isEmpty() && i < m_cities.size(); ++i) {
        if (cityName(m_cities[i]) == city) {
            cityRow = i;
            break;
        }
    }
    if (cityRow >= 0)
        m_location.city = cityName(m_cities[cityRow]);
    if (picker)
        picker->selectRow(int(std::max<qsizetype>(cityRow, 0)), 1, true);
}

void CityActionSheetPicker::actionSheetPickerDidSucceed()
{
    if (m_doneBlock)
        m_doneBlock(m_location);
}
