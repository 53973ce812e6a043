#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "text/file_system.h"
#include "ui/dialogs/Informazion.h"
#include "ui/window/MenuGE.h"
#include "ui/common/icons.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// Until the windows stand, a fatal report from Qt (no display, no platform
// plugin) ends the program with status 1 instead of an abort.
void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "pintara: could not start: %s\n", qPrintable(message));
    std::_Exit(1);
  }
  if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
  defaultHandler = qInstallMessageHandler(startupHandler);
  text::removeTemporaryFilesOnInterrupt();
  try {
    QApplication application(argc, argv);
    application.setWindowIcon(pintaraIcon("pintara"));
    // The user's choices between runs: language, number format, folders,
    // window place and recent files.
    QSettings settings(QStringLiteral("Orvanti"), QStringLiteral("Pintara"));
    TMenuGEN menuGen(nullptr, &settings);
    MenuGEN = &menuGen;
    TInformazioni informazioni(&menuGen);
    Informazioni = &informazioni;
    menuGen.setInformazioni(&informazioni);
    menuGen.show();
    qInstallMessageHandler(defaultHandler);
    application.exec();
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pintara: could not start: %s\n", failure.what());
    return 1;
  }
}
