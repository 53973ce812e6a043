#pragma once

#include <QString>

// The video guide's page, installed with the program: next to the executable
// in the build tree, under share/pintara/ in the install tree.
QString guidePath();
