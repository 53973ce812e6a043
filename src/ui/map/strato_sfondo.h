#pragma once

#include <QString>

class QPainter;
struct Vista;

// What the map draws under the points: the tiles of a map service in the
// view's Web Mercator, and the credit the service asks for.
class StratoSfondo {
 public:
  virtual ~StratoSfondo() = default;
  // Paints what it has of the view; may ask for what it lacks.
  virtual void disegna(QPainter& painter, const Vista& vista) = 0;
  virtual QString attribuzione() const = 0;
};
