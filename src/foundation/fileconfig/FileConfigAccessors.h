#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// Named readers of the configuration's sections (ZqBaseFileConfigManager): code never reads a
// section with a literal key. Each reads one key of the section it is given:
// - a value: the stored value as it is (text, host table, number); nothing when missing;
// - unsigned: the stored number (or numeric text) as an unsigned 64-bit integer; 0 when missing;
// - integer: the stored number or numeric text as a signed 64-bit integer; 0 when missing;
// - Boolean: the stored Boolean, number or text ("1", "YES", "true") as true or false; false
//   when missing.
// Stateless; any thread.

namespace fileconfig {
QVariant value(const QVariantMap& section, const QString& key);
std::uint64_t unsignedValue(const QVariantMap& section, const QString& key);
std::int64_t integerValue(const QVariantMap& section, const QString& key);
bool booleanValue(const QVariantMap& section, const QString& key);
} // namespace fileconfig

#define TV_FILECONFIG_VALUE(accessor, key) \
    inline QVariant accessor(const QVariantMap& section) { return fileconfig::value(section, QStringLiteral(key)); }
#define TV_FILECONFIG_UNSIGNED(accessor, key) \
    inline std::uint64_t accessor(const QVariantMap& section) { return fileconfig::unsignedValue(section, QStringLiteral(key)); }
#define TV_FILECONFIG_INTEGER(accessor, key) \
    inline std::int64_t accessor(const QVariantMap& section) { return fileconfig::integerValue(section, QStringLiteral(key)); }
#define TV_FILECONFIG_BOOLEAN(accessor, key) \
    inline bool accessor(const QVariantMap& section) { return fileconfig::booleanValue(section, QStringLiteral(key)); }

// "ACCOUNT_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigFindPasswordURL, "find_password_url")
TV_FILECONFIG_VALUE(zq_fileConfigRegisterURL, "register_url")

// "ALBUM_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigAlbumPersonalURL, "personal")
TV_FILECONFIG_VALUE(zq_fileConfigAlbumEnterpriseURL, "enterprise")
TV_FILECONFIG_VALUE(zq_fileConfigAlbumAppCode, "app_code")

// "IMS_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigIMSIp, "ip")
TV_FILECONFIG_UNSIGNED(zq_fileConfigIMSPort, "port")
TV_FILECONFIG_BOOLEAN(zq_fileConfigIMSMessageCrypted, "message_crypted")

// "ITEMS_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigItemsMainURL, "main_url")

// "LBS_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigLBSMainURL, "main_url")
TV_FILECONFIG_UNSIGNED(zq_fileConfigLBSMainPort, "main_port")

// "MIDDLE_WARE_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigMiddleWareMainURL, "main_url")
TV_FILECONFIG_VALUE(zq_fileConfigFileSystemURL, "file_system_url")

// "ZQPAY_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigZqPayMainURL, "main_url")

// "NETWORKING_CONFIG": the request time-out in whole seconds.
TV_FILECONFIG_UNSIGNED(zq_fileConfigNetworkingTimeout, "timeout")

// "KIV_API_URL": the two host tables, then single hosts.
TV_FILECONFIG_VALUE(zq_fileConfigKivCompatibleVersionApiURL, "COMPATIBLE_VERSION")
TV_FILECONFIG_VALUE(zq_fileConfigKivCurrentVersionApiURL, "VERSION")
TV_FILECONFIG_VALUE(zq_fileConfigKivMainURL, "main_url")
TV_FILECONFIG_VALUE(zq_fileConfigKivOAURL, "oa")
TV_FILECONFIG_VALUE(zq_fileConfigKivPassportURL, "passport")
TV_FILECONFIG_VALUE(zq_fileConfigKivAppURL, "app")
TV_FILECONFIG_VALUE(zq_fileConfigKivFriendURL, "friend")
TV_FILECONFIG_VALUE(zq_fileConfigKivDiskURL, "disk")
TV_FILECONFIG_VALUE(zq_fileConfigKivGroupURL, "group")
TV_FILECONFIG_VALUE(zq_fileConfigKivPointURL, "point")
TV_FILECONFIG_VALUE(zq_fileConfigKivClassURL, "class")
TV_FILECONFIG_VALUE(zq_fileConfigKivShareFileServerURL, "sfs")
TV_FILECONFIG_VALUE(zq_fileConfigKivPortalURL, "portal")

// "ORGANIZATION_CONFIG"
TV_FILECONFIG_VALUE(zq_fileConfigJoinUnitURL, "join_unit_url")
TV_FILECONFIG_UNSIGNED(zq_fileConfigUnitID, "unit_id")
TV_FILECONFIG_VALUE(zq_fileConfigUnitCode, "unit_code")

// "PHOTOKNOWN_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigPhotoKnowMainURL, "main_url")

// "PRODUCT_CONFIG"
TV_FILECONFIG_UNSIGNED(zq_fileConfigProductAPNSID, "apns_id")
TV_FILECONFIG_VALUE(zq_fileConfigProductAppStoreID, "appstore_id")
TV_FILECONFIG_UNSIGNED(zq_fileConfigProductSugesstID, "suggest_id")
TV_FILECONFIG_UNSIGNED(zq_fileConfigProductAppID, "app_id")
TV_FILECONFIG_VALUE(zq_fileConfigProductAppCode, "app_code")
TV_FILECONFIG_VALUE(zq_fileConfigProductFlurryID, "flurry_id")
TV_FILECONFIG_UNSIGNED(zq_fileConfigProductKivAppID, "kiv_app_id")
TV_FILECONFIG_UNSIGNED(zq_fileConfigProductLoginKivAppID, "loginkiv_app_id")
TV_FILECONFIG_UNSIGNED(zq_fileConfigProductLoginVexoAppID, "loginVexo_app_id")
TV_FILECONFIG_UNSIGNED(zq_fileConfigProductLoginWemAppID, "loginwem_app_id")
TV_FILECONFIG_VALUE(zq_fileConfigProductLoginWemAppCode, "loginwem_app_code")
TV_FILECONFIG_VALUE(zq_fileConfigProductCloudID, "cloud_id")

// "PUBLIC_PLATFORM_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigPublicPlatformMainURL, "main_url")

// "SECONDARY_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigSecondaryMarketMainURL, "main_url")

// "WEM_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigWemMainURL, "main_url")
TV_FILECONFIG_VALUE(zq_fileConfigWemRegisterVexo, "RegisterVexo")
TV_FILECONFIG_VALUE(zq_fileConfigWemLoginOut, "LoginOut")
TV_FILECONFIG_VALUE(zq_fileConfigWemPasswordRSAPublicKey, "PasswordRSAPublicKey")
TV_FILECONFIG_VALUE(zq_fileConfigWemLoginCookie, "LoginCookie")
TV_FILECONFIG_VALUE(zq_fileConfigWemLoginTicket, "LoginTicket")
TV_FILECONFIG_VALUE(zq_fileConfigWemLoginAuto, "LoginAuto")
TV_FILECONFIG_VALUE(zq_fileConfigWemLoginNormal, "LoginNormal")
TV_FILECONFIG_VALUE(zq_fileConfigWemForgotPasswordEmail, "ForgotPasswordEmail")
TV_FILECONFIG_VALUE(zq_fileConfigWemForgotPasswordPhone, "ForgotPasswordPhone")
TV_FILECONFIG_VALUE(zq_fileConfigWemRegisterNormal, "RegisterNormal")
TV_FILECONFIG_VALUE(zq_fileConfigWemRegisterMobile, "RegisterMobile")
TV_FILECONFIG_VALUE(zq_fileConfigWemRegisterSendCode, "RegisterSendCode")
TV_FILECONFIG_VALUE(zq_fileConfigWemCheckCodeType, "CheckCodeType")

// "WEIBO_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigWeiboMainURL, "main_url")
TV_FILECONFIG_VALUE(zq_fileConfigWeiboMainUrlV2, "main_url_v2")
TV_FILECONFIG_VALUE(zq_fileConfigWeiboAppKeyV2, "app_key_v2")
TV_FILECONFIG_VALUE(zq_fileConfigWeiboAppSecretV2, "app_secret_v2")
TV_FILECONFIG_BOOLEAN(zq_fileConfigWeiboEnable, "enable")

// "FORUM_SDK_CONFIG"
TV_FILECONFIG_VALUE(zq_fileConfigForumSDKConfigMainURL, "main_url")
TV_FILECONFIG_VALUE(zq_fileConfigForumSDKConfigApiKey, "api_key")
TV_FILECONFIG_INTEGER(zq_fileConfigForumSDKConfigTagIdKey, "tag_id")
TV_FILECONFIG_INTEGER(zq_fileConfigForumSDKConfigAppIDKey, "app_id")
TV_FILECONFIG_VALUE(zq_fileConfigForumSDKConfigCloudIDKey, "cloud_id")

// "WELCOME_NEW_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigWelcomeNewApiMainUrlKey, "main_url")
TV_FILECONFIG_VALUE(zq_fileConfigWelcomeNewApiMainPortKey, "main_port")
TV_FILECONFIG_VALUE(zq_fileConfigWelcomeNewEntranceTimeYearKey, "entrancetime_year")
TV_FILECONFIG_VALUE(zq_fileConfigWelcomeNewEntranceTimeMonthKey, "entrancetime_month")
TV_FILECONFIG_VALUE(zq_fileConfigWelcomeNewEntranceTimeDayKey, "entrancetime_day")

// "CURRICULUM_API_URL"
TV_FILECONFIG_VALUE(zq_fileConfigCurriculumApiStudentMainUrlKey, "student_main_url")
TV_FILECONFIG_VALUE(zq_fileConfigCurriculumApiTeacherMainUrlKey, "teacher_main_url")

#undef TV_FILECONFIG_VALUE
#undef TV_FILECONFIG_UNSIGNED
#undef TV_FILECONFIG_INTEGER
#undef TV_FILECONFIG_BOOLEAN

// The product information, built once per process on the first call (so the application id
// of the section given first stays for the process): "APP_MUTIPOINT_DESC", the text
// "<app id>|<device model>|||V<short version>", and "APP_ABOUT_INTRODUCTION" from the string
// table "General".
QVariantMap productInfomation(const QVariantMap& productSection);
QString zq_fileConfigProductMutiPointDescription(const QVariantMap& productSection);
QString zq_fileConfigProductAboutIntroduction(const QVariantMap& productSection);
