#pragma once

#include <QRectF>
#include <cstddef>
#include <vector>

#include "map/level_of_detail.h"
#include "map/scene.h"
#include "ui/map/vista.h"

class QPainter;

// The labels beside the markers: a point's name, or its first column's
// text, written where it fits, covering no other marker and no other
// label nor the boxes reserved (the legend), above or below it, right or
// left; those that do not fit are left out. Only the clusters in view are
// tried (the quadtree's: the points a pixel cannot tell apart are one
// marker, labelled as its first row), in row order, and none in a view
// crowded with markers, so a frame of a million points costs what the
// screen shows. Returns how many were written.
std::size_t posaEtichette(QPainter& painter, const map::Scene& scena, const std::vector<map::Cluster>& gruppi,
                          const Vista& vista, int raggio, const std::vector<QRectF>& riservate = {});
