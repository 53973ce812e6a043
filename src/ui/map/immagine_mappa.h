#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <optional>
#include <string>

#include "ui/map/mappa_disegno.h"
#include "ui/map/vista.h"

class Tessere;

// The largest picture the map saves, each side.
constexpr int kLatoImmagineMassimo = 8000;

// The view's place and scale at another size: the same centre, and what the
// view showed across filling the new size.
Vista vistaAllaDimensione(const Vista& vista, QSize dimensione);

// A picture of the drawing in the view: the background's tiles first, all
// of them asked for at once and waited for (those that fail are left out),
// then the points, the attribution and the scale bar, with what `aspetto`
// adds (labels, legend, the measured line). `avanza` hears the tiles done of
// those needed while waiting and says false to give up; nullopt then.
std::optional<QImage> fotografa(const Disegno* disegno, const Vista& vista, Aspetto aspetto, Tessere* tessere,
                                const std::function<bool(int fatte, int tutte)>& avanza);

// The world file of a picture of the view (.pgw): the size of a pixel and
// the centre of the top left one, in degrees of a flat view or in EPSG:3857
// metres of a Mercator one.
std::string fileMondo(const Vista& vista);
// `path` ending in .pgw in place of its extension.
std::string percorsoFileMondo(const std::string& path);

// Writes the picture as PNG and its world file beside it. Throws
// text::Error when either cannot be written.
void salvaPng(const std::string& path, const QImage& image, const Vista& vista);
