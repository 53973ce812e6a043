#include "ui/common/lingue.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

const Lingua* installata = &kLingue[0];
std::unique_ptr<QTranslator> nostra;
std::unique_ptr<QTranslator> diQt;

// A missing file leaves the texts in the source language: Italian for ours,
// English for Qt's.
std::unique_ptr<QTranslator> carica(const QString& file, const QString& cartella) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, cartella)) return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace

const Lingua& linguaDelCodice(const QString& codice) {
  for (const Lingua& lingua : kLingue) {
    if (codice == QLatin1String(lingua.codice)) return lingua;
  }
  return kLingue[0];
}

const Lingua& linguaSeguente(const Lingua& lingua) {
  std::size_t i = static_cast<std::size_t>(&lingua - kLingue.data());
  return kLingue[(i + 1) % kLingue.size()];
}

void installaLingua(const Lingua& lingua) {
  // Removing a translator tells the widgets too: at most one round of
  // events needs to reach them.
  if (nostra) QCoreApplication::removeTranslator(nostra.get());
  if (diQt) QCoreApplication::removeTranslator(diQt.get());
  const QString codice = QLatin1String(lingua.codice);
  nostra = carica(QStringLiteral("pintara_") + codice, QStringLiteral(":/i18n"));
  diQt = carica(QStringLiteral("qtbase_") + codice, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  installata = &lingua;
  // QApplication posts the change to each window; delivered now, every
  // open window and dialog speaks the new language when the switch returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

const Lingua& linguaInstallata() { return *installata; }
