#pragma once

class QPainter;
struct Disegno;
struct Vista;

// Fills the rings of a scene's polygons as the document fills them: the
// path's colour at 40 % opacity, outlined in it. The outline's sides are
// the path's lines; this adds the side that closes each ring. `liscio`:
// antialiased, as the lines are while they are few.
void riempiPoligoni(QPainter& painter, const Disegno& disegno, const Vista& vista, bool liscio);
