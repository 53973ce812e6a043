#pragma once

#include <QIcon>

// One of the program's pictures, drawn as SVG and kept as PNG at 1x, 2x and
// 4x so that it stays sharp on high-density screens.
QIcon pintaraIcon(const char* name);
