#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <vector>

#include "map/scene.h"
#include "text/language.h"
#include "ui/map/vista.h"

class QPainter;

// What the map draws over the points beside labels: the legend of the
// colours in use, and the line the distance tool measures.

// The legend in the top right corner: a swatch and a text for each colour,
// as many as the view holds. Returns the entries shown; `riquadro` gets the
// box it takes.
std::size_t disegnaLegenda(QPainter& painter, const map::Scene& scena, const Vista& vista, text::Language lingua,
                           QRectF* riquadro = nullptr);

// The measured line through its points (longitude, latitude), its length
// on a dark box beside the last one.
void disegnaMisura(QPainter& painter, const std::vector<QPointF>& punti, const QString& testo, const Vista& vista);
