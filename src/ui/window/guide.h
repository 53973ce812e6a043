#pragma once

#include <QString>

// The video guide's page, installed with the program: next to the executable
// in the build tree, under share/pintara/ in the install tree. When neither
// exists the first place is named all the same, and opening it fails quietly.
QString guidePath(const QString& programFolder);
QString guidePath();
