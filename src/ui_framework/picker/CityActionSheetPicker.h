#pragma once

#include "ui_framework/picker/ActionSheetPickerDelegate.h"

#include "foundation/category/ZqLocation.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// The province and city columns of the resource "ProvincesAndCities.plist" (a list of
// {"State": name, "Cities": [{"city": name}]}). It can open at a given place; Done hands the
// chosen province and city names to the done block. Main thread.
class CityActionSheetPicker : public ActionSheetPickerDelegate {
public:
    using DoneBlock = std::function<void(const ZqLocation& location)>;

    // Reads the bundle's property list.
    CityActionSheetPicker();
    // Over entries already read (the property list's contents).
    explicit CityActionSheetPicker(const QVariantList& source);

    void setDoneBlock(DoneBlock block) { m_doneBlock = std::move(block); }
    // The names the columns turn to when the sheet opens.
    void setProvince(const QString& province) { m_province = province; }
    void setCity(const QString& city) { m_city = city; }

    // Makes the location the choice and turns the columns to it: a province or city that is not
    // listed falls back to the first one (of that province, for a city).
    void setLocation(const ZqLocation& location);
    const ZqLocation& location() const { return m_location; }

    const QStringList& provinces() const { return m_provinces; }
    const QVariantList& cities() const { return m_cities; }

    int numberOfComponentsInPickerView(UIPickerView*) override { return 2; }
    int numberOfRowsInComponent(UIPickerView*, int component) override;
    QString titleForRow(UIPickerView*, int row, int component) override;
    void didSelectRow(UIPickerView* pickerView, int row, int component) override;
    void configurePickerView(UIPickerView* pickerView) override;
    void actionSheetPickerDidSucceed() override;

private:
    static QString cityName(const QVariant& city);
    QString firstCityName() const;
    UIPickerView* pickView() const;

    QVariantList m_source;
    QStringList m_provinces;
    QList<QVariantList> m_sourceCitys;
    QVariantList m_cities;
    QString m_province;
    QString m_city;
    ZqLocation m_location;
    DoneBlock m_doneBlock;
    QPointer<UIView> m_pickView; // the sheet's picker, held weakly
};
