#pragma once

#include <QString>

// The video guide's page, installed with the program: next to the executable
// in the build tree, under share/pintara/ in the install tree. When neither
// exists the first place is named all the same, and opening it fails quietly.
// The page of a language is index_CODE.html ("index_en.html"), the Italian
// one index.html, taken for any language without a page of its own.
QString guidePath(const QString& programFolder, const QString& language = QStringLiteral("it"));
// In the installed language.
QString guidePath();
