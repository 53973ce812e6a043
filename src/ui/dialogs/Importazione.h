#pragma once

#include <QDialog>

#include "import/import_preview.h"
#include "text/language.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The import preview's window: the first rows of a file as they will be
// split into columns, with the delimiter, the header line and the encoding
// of a text table, or the sheet of a book, each changeable. Every change
// reads the file again through the preview, so what it shows is what "OK"
// opens.
class TImportazione : public QDialog {
  Q_OBJECT

 public:
  TImportazione(import::ImportPreview& preview, QWidget* parent = nullptr);

  void OK_BTNClick();
  void AnnullaImportazione_BTNClick();

 private:
  void Scelta_Change();
  void mostra();
  QComboBox* lista(const char* name);
  QLabel* etichetta(const char* name);

  import::ImportPreview& preview_;

  QLabel* Separatore_LAB;
  QComboBox* Separatore_LST;
  QLabel* RigaIntestazione_LAB;
  QSpinBox* RigaIntestazione_TXT;
  QLabel* Codifica_LAB;
  QComboBox* Codifica_LST;
  QLabel* Foglio_LAB;
  QComboBox* Foglio_LST;
  QLabel* Fogli_LAB;  // every sheet of the book with its first headers
  QTableWidget* Anteprima_TXT;
  QLabel* Messaggio_LAB;
  QPushButton* OK_BTN;
  QPushButton* AnnullaImportazione_BTN;
};
