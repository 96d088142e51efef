#pragma once
// The substitution table: Windows font families that scores and options name, mapped onto the
// Debian fonts the program installs (fonts-noto-cjk, fonts-lxgw-wenkai, fonts-liberation2,
// fonts-dejavu-core). A family keeps the Windows name it was asked by; only its outlines and
// metrics come from the substitute.

#include <QString>
#include <QStringList>

// Installed families to try for a Windows family name, best first; empty when the name has no
// entry. Names compare without regard to case.
QStringList GPFontSubstitutes(const QString &AWindowsName);

// Every Windows family name the table knows, in the table's order.
QStringList GPFontSubstitutionNames();

// Installed families that supply characters a family lacks (CJK first, then symbols and Latin).
QStringList GPFontFallbackFamilies();
