/*
 * Renders the --preview PNG. It opens the table whole through openRun and draws it with faiDisegno
 * into a Vista fitted to --size. When a Sfondo is active, it lays Tessere of that Sfondo
 * underneath, then captures with fotografa and saves with salvaPng. A tile failure arrives by
 * signal and is returned as standard-error text, not thrown.
 */
#include "cli/preview.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <optional>

#include "cli/convert.h"
#include "table/row_source.h"
#include "text/output_target.h"
#include "ui/map/immagine_mappa.h"
#include "ui/map/mappa_disegno.h"
#include "ui/map/sfondo.h"
#include "ui/map/tessere.h"

namespace cli {

namespace {

Sfondo backgroundOf(const Arguments& arguments) {
  // No --background gives a default Sfondo; only the literal "osm" selects openStreetMap, and any
  // other value is passed as a service with --background-layer, or empty.
  if (!arguments.background) return {};
  if (*arguments.background == "osm") return Sfondo::openStreetMap();
  return Sfondo::servizio(*arguments.background, arguments.backgroundLayer.value_or(""), "");
}

}  // namespace

std::string writePreview(const Arguments& arguments, const std::string& tablePath) {
  text::checkOutputIsAFile(*arguments.preview);
  // Fonts and the network need an application; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because a QGuiApplication keeps using argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "pintara-kml";
  static char* argv[] = {name, nullptr};
  std::optional<QGuiApplication> application;
  // Created only when no application exists yet, and destroyed when the function returns.
  if (QCoreApplication::instance() == nullptr) application.emplace(argc, argv);
  // The window's cache folder, so that each fills the other's cache.
  QCoreApplication::setApplicationName(QStringLiteral("pintara"));

  const std::unique_ptr<OpenedRun> opened = openRun(arguments, tablePath, nullptr, false);
  const std::shared_ptr<Disegno> disegno =
      faiDisegno(*opened->rows, opened->options, opened->selection, *opened->system);
  const Sfondo sfondo = backgroundOf(arguments);
  Vista vista = Vista::adatta(disegno->punti.bounds(), QSize(arguments.previewWidth, arguments.previewHeight));
  vista.mercatore = sfondo.attivo();

  std::optional<Tessere> tessere;
  QString failure;
  if (sfondo.attivo()) {
    tessere.emplace();
    // Connected before setSfondo, so a failure raised while the tiles load is still captured.
    QObject::connect(&*tessere, &Tessere::nonDisponibile, [&](const QString& why) { failure = why; });
    tessere->setSfondo(sfondo);
  }
  Aspetto aspetto{-1, arguments.options.language};
  aspetto.legenda = false;
  const std::optional<QImage> image =
      fotografa(disegno.get(), vista, aspetto, tessere ? &*tessere : nullptr, {});
  salvaPng(*arguments.preview, *image, vista);
  if (failure.isEmpty()) return {};
  return "pintara-kml: " +
         text::msg("cli", "lo sfondo non è disponibile: %1").arg(failure.toStdString()).text(arguments.options.language) +
         "\n";
}

}  // namespace cli
