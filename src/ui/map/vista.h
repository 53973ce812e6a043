#pragma once

#include <QPointF>
#include <QSize>

#include "map/level_of_detail.h"

// Where the map looks. Equirectangular: a degree of longitude is the
// cosine of a reference latitude times a degree of latitude, so that
// distances and shapes are right around it; the reference is set when the
// view fits the points, and stays while the user pans and zooms. Over a
// background of map tiles the view is Web Mercator instead, as the tiles
// are: scala * coseno pixels a degree of longitude everywhere, latitudes
// stretched towards the poles, the same scale as before at the centre.
struct Vista {
  double longitudine = 12.5;  // the centre, degrees
  double latitudine = 42;
  double scala = 40;  // pixels per degree of latitude
  double coseno = 0.74;  // of the reference latitude
  QSize dimensione{400, 300};
  bool mercatore = false;

  QPointF schermo(double longitude, double latitude) const;
  double longitudineA(double x) const;
  double latitudineA(double y) const;
  // The degrees the widget shows.
  map::Box finestra() const;
  // One pixel in degrees of longitude and of latitude.
  double pixelLongitudine() const { return 1 / (scala * coseno); }
  double pixelLatitudine() const;

  // Shows the whole box with a margin; a single point, or a line, shows
  // some 200 m around it.
  static Vista adatta(const map::Box& box, QSize dimensione);
  // Zooms by a factor, the point under `at` staying where it is.
  void zoom(QPointF at, double fattore);
  void sposta(QPointF delta);
};
