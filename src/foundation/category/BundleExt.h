#pragma once

#include "platform/Bundle.h"

#include <QString>

// The bundle's version strings and display name, and the standard folders of the sandbox.

// "CFBundleShortVersionString" of the bundle's information ("2.1.0").
QString shortVersionString(const platform::Bundle& bundle = platform::Bundle::mainBundle());
// "CFBundleVersion" of the bundle's information.
QString versionString(const platform::Bundle& bundle = platform::Bundle::mainBundle());
// The localised "CFBundleDisplayName" of the string table "InfoPlist"; when that is missing or
// empty, the bundle's own "CFBundleDisplayName" entry.
QString displayNameString(const platform::Bundle& bundle = platform::Bundle::mainBundle());

// The kinds of folders of the user's domain.
enum class SearchPathDirectory { Documents, Caches, Library };

// The folder of that kind in the sandbox.
QString directory(SearchPathDirectory kind);
QString documentsDirectory();
QString cachesDirectory();
QString tmpDirectory();
QString homeDirectory();
