/*
 * Maps each Reason to its Italian message and translates it on request. The messages are marked
 * with QT_TRANSLATE_NOOP in the "geo" context so that Qt's translation tools collect them; the
 * actual lookup happens in reasonText through the language. None has no message, so it yields an
 * empty view rather than a translation.
 */
#include "geo/reason.h"

namespace geo {

namespace {

// Returns the untranslated source text, a string literal with static storage; the empty string for
// None or for a value outside the enumeration.
const char* source(Reason reason) {
  switch (reason) {
    case Reason::None:
      return "";
    case Reason::Empty:
      // QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged. The context
      // here must match the one reasonText passes to translate.
      return QT_TRANSLATE_NOOP("geo", "cella vuota");
    case Reason::NotANumber:
      return QT_TRANSLATE_NOOP("geo", "non è un numero");
    case Reason::NotFinite:
      return QT_TRANSLATE_NOOP("geo", "non è un numero finito");
    case Reason::CommaInPointFormat:
      return QT_TRANSLATE_NOOP("geo", "virgola decimale, ma il formato dei numeri è \"Numero con punto\"");
    case Reason::PointInCommaFormat:
      return QT_TRANSLATE_NOOP("geo", "punto decimale, ma il formato dei numeri è \"Numero con virgola\"");
    case Reason::MinutesOutOfRange:
      return QT_TRANSLATE_NOOP("geo", "minuti pari o superiori a 60");
    case Reason::SecondsOutOfRange:
      return QT_TRANSLATE_NOOP("geo", "secondi pari o superiori a 60");
    case Reason::SignAndLetterDisagree:
      return QT_TRANSLATE_NOOP("geo", "il segno e la lettera dell'emisfero non concordano");
    case Reason::LongitudeLetterOnLatitude:
      return QT_TRANSLATE_NOOP("geo", "lettera di longitudine (E, W, O) in una latitudine");
    case Reason::LatitudeLetterOnLongitude:
      return QT_TRANSLATE_NOOP("geo", "lettera di latitudine (N, S) in una longitudine");
    case Reason::LatitudeOutOfRange:
      return QT_TRANSLATE_NOOP("geo", "latitudine fuori da -90..90");
    case Reason::LongitudeOutOfRange:
      return QT_TRANSLATE_NOOP("geo", "longitudine fuori da -180..180");
    case Reason::OutsideProjection:
      return QT_TRANSLATE_NOOP("geo", "fuori dall'area che il sistema di riferimento può rappresentare");
    case Reason::OutsideArea:
      return QT_TRANSLATE_NOOP("geo", "lontano dall'area d'uso del sistema di riferimento");
    case Reason::NoTransformation:
      return QT_TRANSLATE_NOOP("geo", "nessuna trasformazione verso WGS84 per questo luogo");
    case Reason::OutsideGrid:
      return QT_TRANSLATE_NOOP("geo", "fuori dal grigliato di correzione");
    case Reason::MissingGrid:
      return QT_TRANSLATE_NOOP("geo", "manca un grigliato di correzione necessario alla trasformazione");
    case Reason::TransformFailed:
      return QT_TRANSLATE_NOOP("geo", "PROJ non riesce a trasformare il punto");
    case Reason::TimeUnreadable:
      return QT_TRANSLATE_NOOP("geo", "data/ora non leggibile");
    case Reason::TooFewVertices:
      return QT_TRANSLATE_NOOP("geo", "meno di tre vertici distinti: scritto come linea");
    case Reason::RingCrossesItself:
      return QT_TRANSLATE_NOOP("geo", "il poligono si interseca");
  }
  // Reached only for a value outside the enumeration, which then reads as None.
  return "";
}

}  // namespace

std::string_view reasonText(Reason reason, text::Language language) {
  const char* text = source(reason);
  // An empty source skips translation and gives an empty view, so None never reaches the
  // translator.
  return *text ? language.translate("geo", text) : std::string_view();
}

}  // namespace geo
