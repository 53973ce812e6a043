/*
 * Names the labels' colours as hex texts and puts one into a widget's WindowText palette role.
 */
#pragma once

#include <QColor>
#include <QLatin1String>
#include <QPalette>
#include <QWidget>

// The colours of the window's labels on its dark background.
namespace text_colours {

constexpr const char* kWhite = "#FFFFFF";
constexpr const char* kYellow = "#FFFF00";
constexpr const char* kYellowGreen = "#9ACD32";
constexpr const char* kOrange = "#FFA500";
constexpr const char* kCornflowerBlue = "#6495ED";
constexpr const char* kGrey = "#B0B0B0";

// Works on a copy of the widget's palette and sets it back, so the widget's other roles stay as
// they were.
inline void setTextColour(QWidget* widget, const char* colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor(QLatin1String(colour)));
  widget->setPalette(palette);
}

}  // namespace text_colours
