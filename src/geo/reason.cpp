#include "geo/reason.h"

namespace geo {

namespace {

struct Texts {
  std::string_view italian;
  std::string_view english;
};

Texts texts(Reason reason) {
  switch (reason) {
    case Reason::None:
      return {"", ""};
    case Reason::Empty:
      return {"cella vuota", "empty"};
    case Reason::NotANumber:
      return {"non è un numero", "not a number"};
    case Reason::NotFinite:
      return {"non è un numero finito", "not a finite number"};
    case Reason::CommaInPointFormat:
      return {"virgola decimale, ma il formato dei numeri è \"Numero con punto\"",
              "decimal comma, but the number format is point"};
    case Reason::PointInCommaFormat:
      return {"punto decimale, ma il formato dei numeri è \"Numero con virgola\"",
              "decimal point, but the number format is comma"};
    case Reason::MinutesOutOfRange:
      return {"minuti pari o superiori a 60", "minutes of 60 or more"};
    case Reason::SecondsOutOfRange:
      return {"secondi pari o superiori a 60", "seconds of 60 or more"};
    case Reason::SignAndLetterDisagree:
      return {"il segno e la lettera dell'emisfero non concordano",
              "the sign and the hemisphere letter disagree"};
    case Reason::LongitudeLetterOnLatitude:
      return {"lettera di longitudine (E, W, O) in una latitudine",
              "a longitude letter (E, W, O) on a latitude"};
    case Reason::LatitudeLetterOnLongitude:
      return {"lettera di latitudine (N, S) in una longitudine",
              "a latitude letter (N, S) on a longitude"};
    case Reason::LatitudeOutOfRange:
      return {"latitudine fuori da -90..90", "latitude outside -90..90"};
    case Reason::LongitudeOutOfRange:
      return {"longitudine fuori da -180..180", "longitude outside -180..180"};
    case Reason::OutsideProjection:
      return {"fuori dall'area che il sistema di riferimento può rappresentare",
              "outside what the reference system can represent"};
    case Reason::OutsideArea:
      return {"lontano dall'area d'uso del sistema di riferimento",
              "far outside the reference system's area of use"};
    case Reason::NoTransformation:
      return {"nessuna trasformazione verso WGS84 per questo luogo",
              "no transformation to WGS84 for this place"};
    case Reason::OutsideGrid:
      return {"fuori dal grigliato di correzione", "outside the correction grid"};
    case Reason::MissingGrid:
      return {"manca un grigliato di correzione necessario alla trasformazione",
              "a correction grid the transformation needs is missing"};
    case Reason::TransformFailed:
      return {"PROJ non riesce a trasformare il punto", "PROJ cannot transform the point"};
    case Reason::TimeUnreadable:
      return {"data/ora non leggibile", "date/time not readable"};
    case Reason::TooFewVertices:
      return {"meno di tre vertici distinti: scritto come linea",
              "fewer than three distinct vertices: written as a line"};
    case Reason::RingCrossesItself:
      return {"il poligono si interseca", "the polygon crosses itself"};
  }
  return {"", ""};
}

}  // namespace

std::string_view reasonText(Reason reason, text::Language language) {
  const Texts t = texts(reason);
  return language == text::Language::Italian ? t.italian : t.english;
}

}  // namespace geo
