#include <QApplication>
#include <cstdio>
#include <exception>

#include "ui/Informazion.h"
#include "ui/MenuGE.h"
#include "ui/icons.h"

int main(int argc, char* argv[]) {
  try {
    QApplication application(argc, argv);
    application.setWindowIcon(pintaraIcon("pintara"));
    TMenuGEN menuGen;
    MenuGEN = &menuGen;
    TInformazioni informazioni(&menuGen);
    Informazioni = &informazioni;
    menuGen.setInformazioni(&informazioni);
    menuGen.show();
    application.exec();
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pintara: could not start: %s\n", failure.what());
    return 1;
  }
}
