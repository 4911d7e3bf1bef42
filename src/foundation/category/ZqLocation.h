#pragma once

#include <QString>

// A chosen place (the city picker's result).
struct ZqLocation {
    QString country;
    QString province;
    QString city;
    QString district;
    QString street;
    double latitude = 0;
    double longitude = 0;

    // A place with only its province and city.
    static ZqLocation locationWithProvince(const QString& province, const QString& city)
    {
        ZqLocation location;
        location.province = province;
        location.city = city;
        return location;
    }
};
